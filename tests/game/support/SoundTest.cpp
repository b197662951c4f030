/*
 * Plays sounds and level music through a headless host, which records each started sound with its
 * clip, volume, group and voice. SoundTest spawns a pool and a manager whose calls take objects
 * from the pool's one cache, then steps frames to watch those objects go back. MusicTest registers
 * a scene that spawns a music object at each load and checks which copy survives. Volumes come
 * from the shared save store, so a test writes the level before the call that should use it.
 */
#include "engine/platform/Log.h"
#include "game/support/Clips.h"
#include "game/support/MusicOnLevel.h"
#include "game/support/SaveKeys.h"
#include "game/support/SoundManager.h"
#include "game/support/SupportFixture.h"
#include <optional>
#include <vector>

namespace mk {
namespace {

// Tests call makeScene first, since pool is null until then and instance reads through it.
class SoundTest : public test::SupportTest {
  protected:
    // The level's sound set-up: a pool with a cache of the sound object and the manager.
    SoundManager& makeScene(int cacheSize) {
        // Cache, template and place are set before each spawn, so the engine receives finished
        // objects. The pool goes in ahead of the manager that draws from it.
        auto poolObject = std::make_unique<SceneObject>("Pool");
        pool = &poolObject->addComponent<ObjectPool>();
        pool->caches.push_back(test::cacheOf(sound, cacheSize));
        engine.spawn(std::move(poolObject));
        auto managerObject = std::make_unique<SceneObject>("SoundManager");
        managerObject->localPosition = {3, -2, 0};
        managerObject->localRotation = {0, 0, 30};
        SoundManager& manager = managerObject->addComponent<SoundManager>();
        manager.audioTemplate = sound;
        engine.spawn(std::move(managerObject));
        return manager;
    }
    // The index is not checked, so i must lie below the number of cached objects.
    SceneObject* instance(int i) const { return pool->caches[0].cachedObjects[std::size_t(i)].get(); }

    Prefab sound = test::soundTemplate();
    // Not owned: the engine holds the pool object, and each makeScene call points this at the
    // newest one.
    ObjectPool* pool = nullptr;
    AudioClip tap = test::makeClip("tap", 0.5f);
};

// The volume is the stored level divided by ten, so 7 plays at 0.7; an unset key plays at 0.
TEST_F(SoundTest, EachCallPlaysAtTheStoredLevelInTenths) {
    enum class Call { Sound, Mixer, Music };
    struct Case {
        Call call;
        std::string_view key;
        std::optional<int> stored;
        float volume;
    };
    // The order matters: the store keeps what earlier cases wrote, so an unset case has to come
    // before the stored ones of its key.
    const std::vector<Case> cases{
        {Call::Sound, keys::Sound, std::nullopt, 0.0f}, {Call::Sound, keys::Sound, 3, 0.3f},
        {Call::Sound, keys::Sound, 10, 1.0f},           {Call::Mixer, keys::Sound, 7, 0.7f},
        {Call::Music, keys::Music, std::nullopt, 0.0f}, {Call::Music, keys::Music, 4, 0.4f},
    };
    // The six calls run with no frame between them, so no object goes back; a cache of ten keeps
    // the overflow rule out of play.
    SoundManager& manager = makeScene(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.stored ? std::to_string(*c.stored) : "unset"));
        if (c.stored) SaveStore::shared().writeInt(c.key, *c.stored);
        host.clearSounds();
        if (c.call == Call::Sound) manager.InstSound(tap);
        if (c.call == Call::Mixer) manager.PlaySoundOnMixer(tap, MixerGroup{"CardDestroy"});
        if (c.call == Call::Music) manager.PlayMusicClip(tap);
        ASSERT_EQ(host.sounds().size(), 1u);
        EXPECT_EQ(host.sounds()[0].clip, "tap");
        EXPECT_FLOAT_EQ(host.sounds()[0].volume, c.volume);
        EXPECT_EQ(host.sounds()[0].group, c.call == Call::Mixer ? "CardDestroy" : "Effects");
    }
}

// The manager is a root, so its local place and turn are also its world values; an object left at
// the origin would fail here.
TEST_F(SoundTest, TheSoundObjectPlaysAtTheManagersPlace) {
    SoundManager& manager = makeScene(2);
    manager.InstSound(tap);
    SceneObject* played = instance(0);
    EXPECT_TRUE(played->activeSelf());
    EXPECT_EQ(played->position(), (Vec3{3, -2, 0}));
    EXPECT_EQ(played->rotation(), (Vec3{0, 0, 30}));
}

TEST_F(SoundTest, AChangedLevelReachesOnlyTheNextSound) {
    SoundManager& manager = makeScene(10);
    SaveStore::shared().writeInt(keys::Sound, 2);
    manager.InstSound(tap);
    SaveStore::shared().writeInt(keys::Sound, 8);
    manager.InstSound(tap);
    ASSERT_EQ(host.sounds().size(), 2u);
    EXPECT_FLOAT_EQ(host.sounds()[0].volume, 0.2f);
    EXPECT_FLOAT_EQ(host.sounds()[1].volume, 0.8f);
}

TEST_F(SoundTest, TheSoundObjectGoesBackWhenItsClipHasPlayed) {
    struct Case {
        float length;
        int framesShown; // frames after the call during which the object is still out
    };
    // Half a second is 30 frames, so the object is still out after 29 and back after one more. A
    // clip of no length is out until the first frame.
    for (const Case& c : {Case{0.0f, 0}, Case{0.5f, 29}}) {
        SCOPED_TRACE(c.length);
        // The static instance outlives a pass of this loop, so it is cleared before makeScene
        // spawns another pool.
        ObjectPool::instance.reset();
        SoundManager& manager = makeScene(2);
        manager.InstSound(test::makeClip("clip", c.length));
        SceneObject* played = instance(0);
        host.step(engine, c.framesShown);
        EXPECT_TRUE(played->activeSelf());
        host.step(engine);
        EXPECT_FALSE(played->activeSelf());
        EXPECT_FALSE(pool->activeCachedObjects.at(played));
        // The scene is removed so the next pass starts without its pool and manager; the frame
        // after the loop lets the destruction finish. Until makeScene runs again, pool must not be
        // used.
        for (auto& root : engine.roots())
            engine.destroy(root.get());
        host.step(engine);
    }
}

// The first sound would be released at frame 30, but the object is reused at frame 15, so its new
// release is due at frame 45. Frame 44 must still show it.
TEST_F(SoundTest, AnObjectTakenBackByTheOverflowRuleWaitsOnlyForItsNewClip) {
    SoundManager& manager = makeScene(1);
    manager.InstSound(tap); // 0.5 s
    host.step(engine, 15);
    LogCapture log;
    manager.InstSound(tap); // reuses the one object at 0.25 s
    EXPECT_TRUE(log.contains("exceeds cache size of 1"));
    SceneObject* played = instance(0);
    host.step(engine, 29);
    EXPECT_TRUE(played->activeSelf()) << "the first sound's release must not cut the second short";
    ASSERT_EQ(host.sounds().size(), 2u);
    EXPECT_FALSE(host.isPlaying(host.sounds()[0].voice)) << "the reused object's first sound stopped";
    host.step(engine);
    EXPECT_FALSE(played->activeSelf());
}

TEST_F(SoundTest, AnObjectUsedOnTheDestroyMixerGoesBackToItsOwnRouteForPlainSounds) {
    SoundManager& manager = makeScene(1);
    manager.PlaySoundOnMixer(tap, MixerGroup{"CardDestroy"});
    // Thirty frames play the half second out, so the object is back in the pool with the destroy
    // group as its last route.
    host.step(engine, 30);
    ASSERT_FALSE(instance(0)->activeSelf());
    LogCapture log; // the music sound takes the one object back while the effect still plays
    manager.InstSound(tap);
    manager.PlayMusicClip(tap);
    ASSERT_EQ(host.sounds().size(), 3u);
    EXPECT_EQ(host.sounds()[1].group, "Effects");
    EXPECT_EQ(host.sounds()[2].group, "Effects");
}

// The scene is registered rather than spawned, so each load builds a fresh music object that
// competes with the one already kept.
class MusicTest : public test::SupportTest {
  protected:
    static constexpr int kLevel = 1;
    MusicTest() {
        engine.registerScene(kLevel, [this](Engine& e) {
            auto music = std::make_unique<SceneObject>("MainMusic");
            AudioSource& source = music->addComponent<AudioSource>();
            source.clip = theme;
            source.loop = true;
            source.playOnAwake = true;
            music->addComponent<MusicOnLevel>().audioSource = &source;
            e.spawn(std::move(music));
        });
    }
    // Loads the level again as the next floor does, and runs until the new scene has started.
    void loadLevelAgain() {
        engine.loadScene(kLevel);
        host.step(engine, 3);
    }
    // An object marked for destruction can still be among the roots, so it is left out of the
    // count.
    std::vector<SceneObject*> musicObjects() const {
        std::vector<SceneObject*> found;
        for (const auto& root : engine.roots())
            if (root->name == "MainMusic" && !root->isBeingDestroyed()) found.push_back(root.get());
        return found;
    }

    // Four seconds far outlast the few frames these tests run, so a stopped voice means the music
    // was removed, not that it ended.
    AudioClip theme = test::makeClip("theme", 4.0f);
};

TEST_F(MusicTest, TheFirstMusicKeepsPlayingAcrossLoadsAndLaterCopiesGo) {
    SaveStore::shared().writeInt(keys::Music, 6);
    engine.loadSceneNow(kLevel);
    host.step(engine);
    ASSERT_EQ(musicObjects().size(), 1u);
    // A Ref turns false once its object is destroyed, so the check after each load can detect a
    // lost object where a raw pointer would dangle.
    Ref<SceneObject> first = musicObjects()[0]->ref();
    AudioSource* firstSource = first->getComponent<AudioSource>();
    EXPECT_EQ(MusicOnLevel::keptMusic.get(), first->getComponent<MusicOnLevel>());
    EXPECT_FLOAT_EQ(firstSource->volume(), 0.6f);
    ASSERT_EQ(host.sounds().size(), 1u);
    const int firstVoice = host.sounds()[0].voice;

    for (int floor = 0; floor < 2; ++floor) {
        loadLevelAgain();
        ASSERT_TRUE(first) << "floor " << floor;
        EXPECT_EQ(musicObjects(), std::vector<SceneObject*>{first.get()});
        EXPECT_EQ(MusicOnLevel::keptMusic.get(), first->getComponent<MusicOnLevel>());
        EXPECT_TRUE(host.isPlaying(firstVoice)) << "the first music is never restarted";
    }
    // Voices other than the first belong to copies made by later loads; removing a copy must
    // silence it too, or two themes would overlap.
    for (const PlayedSound& s : host.sounds())
        if (s.voice != firstVoice) {
            EXPECT_FALSE(host.isPlaying(s.voice)) << "a removed copy's music stops";
        }
}

// The static reference must empty with its object. If it still counted as set, the next level's
// music would be taken for a spare copy and removed.
TEST_F(MusicTest, OnceTheKeptMusicIsGoneTheNextOneIsKept) {
    engine.loadSceneNow(kLevel);
    host.step(engine);
    engine.destroy(engine.find("MainMusic"));
    host.step(engine);
    EXPECT_FALSE(MusicOnLevel::keptMusic);
    loadLevelAgain();
    ASSERT_EQ(musicObjects().size(), 1u);
    EXPECT_EQ(MusicOnLevel::keptMusic.get(), musicObjects()[0]->getComponent<MusicOnLevel>());
}

// An unknown name still gives a usable clip, one of zero length, so callers need no null check.
TEST(Clips, NamedClipsComeFromTheSoundsFileAndUnknownNamesAreSilent) {
    loadClipLibrary(std::filesystem::path(MURKHOLD_CONTENT_DIR) / "sounds.json");
    const AudioClip& tap = clip("tapOnCardSnd");
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->name, "tapOnCardSnd");
    EXPECT_GT(tap->length(), 0.0f);
    EXPECT_EQ(&clip("tapOnCardSnd"), &tap) << "rendered once, shared";

    // A name of its own each run: the library logs an unknown name once per process.
    static int run = 0;
    // Without the counter, a repeated run in the same process would find the name already logged
    // and count no line.
    const std::string unknown = "noSuchSnd" + std::to_string(++run);
    LogCapture log;
    const AudioClip& none = clip(unknown);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->length(), 0.0f);
    clip(unknown);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(unknown));
}

} // namespace
} // namespace mk
