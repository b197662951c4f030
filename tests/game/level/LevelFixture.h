#pragma once
// The level tests' one fixture.
//
// LevelTestBase is what every level test stands on: a fresh data folder, the headless host and its
// engine, the save store started in that folder, the shared generator seeded, and the few readings
// every test makes (saved keys, achievements, sounds, time along one timeline).
//
// LevelFixture is the level scene as the game builds it, for scenario tests: the real content, a run
// written into the save (hero, relics, floor, stats and a stored hand), scene 1 loaded through the
// engine and stepped until its floor is dealt. Tests then play it the way a player does: pointer
// presses, moves and releases injected into the host, and read the hero, the cards and the saved keys.
#include "backends/headless/HeadlessHost.h"
#include "engine/math/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreTestSupport.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/PictureCatalog.h"
#include "engine/ui/Text.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/RunStart.h"
#include "game/support/AchievementLog.h"
#include "game/support/ProgramSettings.h"
#include "game/support/SaveKeys.h"
#include "game/support/SaveStoreSetup.h"
#include "game/support/SupportFixture.h"
#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace mk::test {

// One entry of the stored hand, as the end of the last floor wrote it.
struct StoredCard {
    CardType type;
    int right, left; // by kind: value or table index; attack or point count
    std::string picture = {};
};

// The run a test starts from; every field has the value most tests want.
struct RunSetup {
    HeroType hero = HeroType::knight;
    std::vector<int> relics = {5}; // relic_afterKillHP: leaves the hero's maxima alone
    int floor = 6;                 // a floor after the first, so the stats below are read back
    std::vector<std::pair<std::string_view, int>> stats = {
        {keys::CurLife, 10},   {keys::MaxLife, 20},   {keys::CurMana, 5},  {keys::MaxMana, 10},
        {keys::CurHungry, 10}, {keys::MaxHungry, 14}, {keys::CurFear, 3},  {keys::MaxFear, 10},
        {keys::CurArmor, 0},   {keys::Gold, 10},      {keys::IsHungry, 0}, {keys::IsWeakness, 0}};
    std::vector<StoredCard> hand = {};
    std::uint32_t seed = 2; // the deal follows it: floor 6 then holds three enemies
};

class LevelTestBase : public ::testing::Test {
  public:
    explicit LevelTestBase(std::uint32_t seed, const std::string& storeFile = "Murkhold.txt") {
        startTestStore(folder.path(), storeFile);
        Random::shared().seed(seed);
    }

    // ---- the save ----
    SaveStore& store() { return SaveStore::shared(); }
    void save(std::string_view key, int value) { store().writeInt(key, value); }
    int saved(std::string_view key) { return store().readInt(key, 0); }
    std::vector<std::string> achievements() const { return readAchievements(folder.path()); }
    bool reported(const std::string& id) const {
        const auto ids = achievements();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    // ---- what was heard, and time ----
    int timesPlayed(const std::string& clip) const {
        return int(std::count_if(host.sounds().begin(), host.sounds().end(),
                                 [&](const PlayedSound& s) { return s.clip == clip; }));
    }
    // Steps `s` seconds further along one timeline, so that the frames' overshoot never adds up.
    void seconds(double s) {
        timeline = std::max(timeline, engine.clock().time()) + s;
        host.stepSeconds(engine, timeline - engine.clock().time());
    }
    void frames(int n) { host.step(engine, n); }

    TempFolder folder;
    HeadlessHost host{folder.path()};
    Engine engine{host};
    double timeline = 0;
};

class LevelFixture : public LevelTestBase {
  public:
    LevelFixture() : LevelTestBase(7311), previousFolder(ProgramSettings::shared().dataFolder) {
        // The scene's own store set-up opens the same file the test writes the run into.
        ProgramSettings::shared().dataFolder = folder.path();
        SaveStore::shared().start(SaveStoreSetup::configFor(ProgramSettings::shared(), "Murkhold.txt"));
        registerGameScenes(engine);
    }
    ~LevelFixture() override {
        ProgramSettings::shared().dataFolder = previousFolder;
        PictureCatalog::shared() = previousPictures; // the scene reads the game's own list into it
    }

    void writeRun(const RunSetup& run) {
        writeNewRun(int(run.hero), run.relics.empty() ? 0 : run.relics.front(), kRunStarted);
        store().writeString(keys::Language, "English");
        store().writeInt(keys::RelicCount, int(run.relics.size()));
        for (std::size_t i = 0; i < run.relics.size(); ++i)
            store().writeString(keys::relicSlot(int(i)), std::to_string(run.relics[i]));
        store().writeInt(keys::Level, run.floor);
        if (run.floor > 0) store().writeInt(keys::FirstTime, 1);
        for (const auto& [key, value] : run.stats)
            store().writeInt(key, value);
        store().writeInt(keys::CountHandCards, int(run.hand.size()));
        for (std::size_t k = 0; k < run.hand.size(); ++k) {
            store().writeInt(keys::handCardType(int(k)), int(run.hand[k].type));
            store().writeInt(keys::handCardValueRight(int(k)), run.hand[k].right);
            store().writeInt(keys::handCardValueLeft(int(k)), run.hand[k].left);
            store().writeString(keys::handCardSprite(int(k)), run.hand[k].picture);
        }
    }

    // ---- the scene ----
    // Builds scene 1 through the engine and finds its components; its floor is not dealt yet.
    void loadLevel() {
        engine.loadSceneNow(scenes::kLevel);
        SceneObject* level = engine.find("Level");
        ASSERT_NE(level, nullptr);
        controller = level->getComponent<MoveByFinger>();
        services = level->getComponent<LevelServices>();
        dungeon = level->getComponent<DungeonBehaviour>();
        ASSERT_TRUE(controller && services && dungeon);
        hero = dungeon->mainHero.get();
        ASSERT_NE(hero, nullptr);
    }
    // Writes the run, loads the level and steps until its deal gives play back.
    void play(const RunSetup& run = {}) {
        writeRun(run);
        Random::shared().seed(run.seed);
        loadLevel();
        ASSERT_TRUE(stepUntilFree(900)) << "the deal never gave play back";
        host.clearSounds();
    }
    // Steps until play is free; false when it stays blocked for `maxFrames`.
    bool stepUntilFree(int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            host.step(engine);
            if (services->isCanMove()) return true;
        }
        return false;
    }

    // ---- the player's pointer (window pixels of the headless host equal canvas pixels) ----
    static Vec2 onScreen(const SceneObject& object) {
        const Vec3 at = object.position();
        return Engine::worldToCanvas({at.x, at.y});
    }
    // Press and release over the same place, one frame apart: inside the tap window.
    void tapAt(Vec2 at) {
        host.movePointer(at);
        host.step(engine);
        host.pressPointer(at);
        host.step(engine);
        host.releasePointer(at);
        host.step(engine);
    }
    void tap(const Card& card) { tapAt(onScreen(card.object())); }
    // Press on `from`, move over in a few frames, then release on `to` (after the tap window).
    void dragTo(Vec2 from, Vec2 to) {
        host.movePointer(from);
        host.step(engine);
        host.pressPointer(from);
        host.step(engine);
        constexpr int kSteps = 15;
        for (int i = 1; i <= kSteps; ++i) {
            const float t = float(i) / kSteps;
            host.movePointer({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            host.step(engine);
        }
        host.releasePointer(to);
        host.step(engine);
    }
    void drag(const Card& card, const SceneObject& onto) { dragTo(onScreen(card.object()), onScreen(onto)); }

    // ---- cards ----
    std::vector<Card*> boardCards(CardType type) const {
        std::vector<Card*> found;
        for (const Ref<Card>& c : dungeon->allDeckCards)
            if (c && c->cardType == type && !c->object().isBeingDestroyed()) found.push_back(c.get());
        return found;
    }
    Card* firstOnBoard(CardType type) const {
        const auto found = boardCards(type);
        return found.empty() ? nullptr : found.front();
    }
    Card* handCard(std::size_t slot) const {
        return slot < dungeon->allHandCards.size() ? dungeon->allHandCards[slot].get() : nullptr;
    }
    // Turns a board card face-up the way the player does: a tap on it, then the opening's time.
    void open(Card& card) {
        tap(card);
        ASSERT_TRUE(stepUntilFree()) << "play came back after the opening";
        ASSERT_TRUE(card.isShow) << "the tap opened it";
    }
    SceneObject* discardPlace() const { return engine.find("DestroyPlace"); }

    std::string localized(const std::string& key) const {
        auto text = localization().lookup(key);
        return text ? replaceLineBreaks(*text) : key;
    }
    static constexpr std::time_t kRunStarted = 1700000000;
    std::filesystem::path previousFolder;
    PictureCatalog previousPictures = PictureCatalog::shared();
    MoveByFinger* controller = nullptr;
    LevelServices* services = nullptr;
    DungeonBehaviour* dungeon = nullptr;
    MainHero* hero = nullptr;
};

} // namespace mk::test
