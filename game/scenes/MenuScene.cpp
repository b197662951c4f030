#include "game/scenes/MenuScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "game/level/Relic.h"
#include "game/menu/MainMenu.h"
#include "game/menu/SelectRelic.h"
#include "game/menu/Settings.h"
#include "game/scenes/HeroPanel.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/LevelStyle.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/SupportObjects.h"
#include "game/scenes/UiBuilder.h"
#include "game/support/Clips.h"
#include "game/support/SoundManager.h"
#include <memory>

namespace mk {
namespace {

using namespace level_style;

constexpr Vec2 kScreen{Engine::kCanvasWidth, Engine::kCanvasHeight};
constexpr Vec2 kCrystalCorner{790, 480};

// The menu's music: a plain player of its own, so the level's kept music is never taken for it.
AudioSource& spawnMenuMusic(Engine& engine) {
    auto object = std::make_unique<SceneObject>("MenuMusic");
    AudioSource& source = object->addComponent<AudioSource>();
    source.clip = clip("menuMusic");
    source.loop = true;
    source.playOnAwake = true;
    source.output = MixerGroup{"Music"};
    engine.spawn(std::move(object));
    return source;
}

// The veil of the run start: hidden, dissolved away, until the run starts and draws it closed.
void buildVeil(SceneObject& canvas, SelectRelic& selectRelic) {
    Image& veil = ui::addImage(canvas, "Loading", {0, 0}, kScreen, Color::rgb(8, 6, 10));
    veil.raycastTarget = true; // while it closes, nothing under it takes the pointer
    auto material = std::make_shared<Material>("dissolve");
    material->setFloat("_FadeAmount", 0.85f);
    veil.material = material;
    veil.object().setActive(false);
    selectRelic.loading = &veil;
    selectRelic.materialLoading = material;
}

} // namespace

void buildMenuScene(Engine& engine) {
    loadSharedGameData(engine);
    const LevelContent& content = sharedLevelContent(engine);

    spawnSaveStoreSetup(engine);
    SoundManager& sound = spawnSound(engine);
    AudioSource& music = spawnMenuMusic(engine);

    auto relicObject = std::make_unique<SceneObject>("RelicTables");
    Relic& relicTables = relicObject->addComponent<Relic>();
    fillRelicTables(relicTables, content.relics);

    auto menuObject = std::make_unique<SceneObject>("MainMenu");
    MainMenu& menu = menuObject->addComponent<MainMenu>();
    menu.soundManager = &sound;
    menu.swipe = clip("swipe");
    menu.notSnd = clip("notSnd");
    menu.colorYes = Color::rgb(150, 232, 120);
    menu.colorNo = kAttention;

    // The settings start as soon as the menu does (the first start's defaults, the stored levels),
    // though their window opens only later.
    auto settingsObject = std::make_unique<SceneObject>("Settings");
    Settings& settings = settingsObject->addComponent<Settings>();
    settings.audioSource = &music;

    // Drawing order: the menu, the hero choice, the crystal counter over both, the upgrades and the
    // relic choice (each with its own counter or none), the windows, the veil.
    auto canvas = ui::makeCanvas("MenuCanvas");
    menu.windowMenu = buildMainScreen(*canvas, menu)->ref();
    menu.windowHero = buildHeroScreen(*canvas, menu, content.heroes)->ref();
    menu.crystalTxt = &addCrystalCounter(*canvas, "Crystals", kCrystalCorner);
    SceneObject* upgrades = buildUpgradeScreen(*canvas, menu, content.upgrades);
    menu.windowUpdates = upgrades->ref();
    menu.crystal2Txt = &addCrystalCounter(*upgrades, "Crystals", kCrystalCorner);

    SelectRelic* selectRelic = nullptr;
    menu.windowRelic = buildRelicScreen(*canvas, menu, selectRelic)->ref();
    selectRelic->relicCanSpawn = &relicTables;
    selectRelic->soundManager = &sound;
    selectRelic->audioSource = &music;
    selectRelic->swipe = clip("swipe");
    selectRelic->startSnd = clip("startSnd");

    menu.windowSettings = buildSettingsWindow(*canvas, menu, settings)->ref();
    menu.windowCredits = buildCreditsWindow(*canvas, menu)->ref();
    buildVeil(*canvas, *selectRelic);

    for (const Ref<SceneObject>& window :
         {menu.windowHero, menu.windowUpdates, menu.windowRelic, menu.windowSettings, menu.windowCredits})
        window->setActive(false);

    engine.spawn(std::move(relicObject));
    engine.spawn(std::move(settingsObject));
    engine.spawn(std::move(canvas));
    engine.spawn(std::move(menuObject));
    spawnOptionalSupport(engine);
}

} // namespace mk
