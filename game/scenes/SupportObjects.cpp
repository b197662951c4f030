/*
 * Loads the content that scenes share and builds the support objects around it. The loaders test
 * what the process already holds before they read, so scenes can call them repeatedly. The spawn
 * functions follow one pattern: build an object, add and wire its components, then move it into
 * the engine. The wiring comes before the spawn, so components enter the scene with their
 * references set.
 */
#include "game/scenes/SupportObjects.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/PictureCatalog.h"
#include "game/scenes/LevelStyle.h"
#include "game/scenes/UiBuilder.h"
#include "game/support/Clips.h"
#include "game/support/DestroyAfterTime.h"
#include "game/support/FPSDisplay3D.h"
#include "game/support/MusicOnLevel.h"
#include "game/support/ObjectPool.h"
#include "game/support/ProgramSettings.h"
#include "game/support/SaveStoreSetup.h"
#include "game/support/SoundManager.h"
#include "game/support/SteamAchivements.h"
#include "game/support/VirtualMouseUI.h"
#include <memory>

namespace mk {
namespace {

constexpr int kSoundObjects = 16;  // sounds that may play at once before the pool reuses one
constexpr int kOverlayOrder = 100; // canvases of the readout and the cursor draw over the scene

} // namespace

void loadSharedContent(const std::filesystem::path& content) {
    // Each is read when the process does not hold the game's own yet (nothing read, or a tool's or a
    // test's table in its place); the content does not change while the program runs.
    const LocalizationTable::Texts* english = localization().texts("English");
    // A table without this key counts as foreign even when it has English texts, and the folder is
    // read over it.
    if (!english || !english->contains("Localization.languageName")) {
        if (localization().loadFolder(content / "locale") == 0)
            logError("no language files under " + (content / "locale").string() + "; texts show their keys");
    }
    // One known picture stands for the whole list; while the list lacks it, every call loads the
    // file again.
    if (!PictureCatalog::shared().contains("Ui/cardBack"))
        PictureCatalog::shared().load(content / "art.json");
    // The library counts as loaded even when its file gave no clips, so a failed read is not
    // repeated here.
    if (!clipLibraryLoaded()) loadClipLibrary(content / "sounds.json");
}

void loadSharedGameData(Engine& engine) {
    loadSharedContent(engine.platform().contentDir());
}

void spawnSaveStoreSetup(Engine& engine) {
    auto object = std::make_unique<SceneObject>("SaveStoreSetup");
    object->addComponent<SaveStoreSetup>();
    engine.spawn(std::move(object));
}

// The template is a factory that builds a new sound object at each call. The pool's cache and the
// manager are given the same template, so both refer to one kind of object.
SoundManager& spawnSound(Engine& engine) {
    Prefab sound("Sound", [] {
        auto object = std::make_unique<SceneObject>("Sound");
        object->addComponent<AudioSource>().output = MixerGroup{"Effects"};
        object->addComponent<DestroyAfterTime>();
        return object;
    });
    auto object = std::make_unique<SceneObject>("SoundManager");
    ObjectCache cache;
    cache.template_ = sound;
    cache.cacheSize = kSoundObjects;
    // The cache goes in as a copy, so its template and size must be set before this line.
    object->addComponent<ObjectPool>().caches.push_back(cache);
    SoundManager& manager = object->addComponent<SoundManager>();
    manager.audioTemplate = sound;
    engine.spawn(std::move(object));
    // Still valid after the move above, which passed on ownership of the object without relocating
    // its components.
    return manager;
}

void spawnMusic(Engine& engine, const std::string& clipName) {
    auto object = std::make_unique<SceneObject>("MainMusic");
    // The keeper starts first, so a second music object is removed before it is heard at full volume.
    MusicOnLevel& keeper = object->addComponent<MusicOnLevel>();
    AudioSource& source = object->addComponent<AudioSource>();
    // A name the library does not know gives a silent clip, so the music object is spawned all the
    // same.
    source.clip = clip(clipName);
    source.loop = true;
    source.playOnAwake = true;
    source.output = MixerGroup{"Music"};
    keeper.audioSource = &source;
    engine.spawn(std::move(object));
}

void spawnAchievements(Engine& engine) {
    auto object = std::make_unique<SceneObject>("SteamAchivements");
    object->addComponent<SteamAchivements>();
    engine.spawn(std::move(object));
}

void spawnFrameRateReadout(Engine& engine) {
    auto canvas = ui::makeCanvas("FrameRateCanvas", kOverlayOrder);
    // The box spans x from -950 to -850, which puts its left side 10 pixels inside the canvas edge
    // at -960.
    Text& text =
        ui::addText(*canvas, "FrameRate", {-900, 520}, {100, 30}, "0", 22, Color::rgb(140, 230, 140));
    text.align = TextAlign::Left;
    canvas->addComponent<FPSDisplay3D>().fpsString = &text;
    engine.spawn(std::move(canvas));
}

void spawnVirtualCursor(Engine& engine) {
    // One above the readout's order, 101 against 100, so the cursor is drawn over the readout too.
    auto canvas = ui::makeCanvas("CursorCanvas", kOverlayOrder + 1);
    // An icon is no raycast target, so the picture under the pointer does not catch the pointer
    // itself.
    Image& cursor = ui::addIcon(*canvas, "MouseCursor", {0, 0}, 48, level_style::kParchment, "Ui/cursor");
    VirtualMouseUI& keeper = canvas->addComponent<VirtualMouseUI>();
    keeper.mouseCursor = cursor.object().ref();
    keeper.inputSystem = &engine.input();
    engine.spawn(std::move(canvas));
}

// The two conditions are independent: a scene may get both objects, either one or neither.
void spawnOptionalSupport(Engine& engine) {
    if (ProgramSettings::shared().showFrameRate) spawnFrameRateReadout(engine);
    if (engine.platform().isHandheld()) spawnVirtualCursor(engine);
}

} // namespace mk
