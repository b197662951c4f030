#include "game/scenes/LevelScene.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Image.h"
#include "game/level/BoardAttacks.h"
#include "game/level/BoardTaps.h"
#include "game/level/CardPlay.h"
#include "game/level/CardTaking.h"
#include "game/level/DragAndDrop.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/FloorExit.h"
#include "game/level/HeroFlights.h"
#include "game/level/HeroSkill.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/level/Relic.h"
#include "game/level/RewardChoice.h"
#include "game/level/Spells.h"
#include "game/level/content/LevelContentLoader.h"
#include "game/scenes/CardPrefabs.h"
#include "game/scenes/HeroPanel.h"
#include "game/scenes/LevelBoard.h"
#include "game/scenes/LevelEffects.h"
#include "game/scenes/LevelStyle.h"
#include "game/scenes/LevelWindows.h"
#include "game/scenes/RunStart.h"
#include "game/scenes/SupportObjects.h"
#include "game/scenes/UiBuilder.h"
#include "game/support/Clips.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include "game/support/SoundManager.h"
#include <ctime>
#include <memory>
#include <optional>

namespace mk {
namespace {

using namespace level_style;

// Every clip of the controller, by the name the sounds file gives it.
void assignClips(LevelClips& c) {
    const std::pair<AudioClip LevelClips::*, const char*> clips[] = {
        {&LevelClips::tapOnCardSnd, "tapOnCardSnd"},
        {&LevelClips::rotateCardSnd, "rotateCardSnd"},
        {&LevelClips::emptyCardSnd, "emptyCardSnd"},
        {&LevelClips::dragCardSnd, "dragCardSnd"},
        {&LevelClips::cardOnTableSnd, "cardOnTableSnd"},
        {&LevelClips::addToHandSnd, "addToHandSnd"},
        {&LevelClips::useCardFoodSnd, "useCardFoodSnd"},
        {&LevelClips::useCardGoldSnd, "useCardGoldSnd"},
        {&LevelClips::useCardArmorSnd, "useCardArmorSnd"},
        {&LevelClips::maxLifeSnd, "maxLifeSnd"},
        {&LevelClips::healthSnd, "healthSnd"},
        {&LevelClips::manaSnd, "manaSnd"},
        {&LevelClips::useCardKeySnd, "useCardKeySnd"},
        {&LevelClips::openDoorSnd, "openDoorSnd"},
        {&LevelClips::destroyCardSnd, "destroyCardSnd"},
        {&LevelClips::bloodSnd, "bloodSnd"},
        {&LevelClips::enemyAttackSnd, "enemyAttackSnd"},
        {&LevelClips::weaponAttackSnd, "weaponAttackSnd"},
        {&LevelClips::trapSnd, "trapSnd"},
        {&LevelClips::bombSnd, "bombSnd"},
        {&LevelClips::notSnd, "notSnd"},
        {&LevelClips::hungrySnd, "hungrySnd"},
        {&LevelClips::deathSnd, "deathSnd"},
        {&LevelClips::gameOverSnd, "gameOverSnd"},
        {&LevelClips::energizeCharmSnd, "energizeCharmSnd"},
        {&LevelClips::berserkSnd, "berserkSnd"},
        {&LevelClips::scoutSnd, "scoutSnd"},
        {&LevelClips::vanishSnd, "vanishSnd"},
        {&LevelClips::targetSnd, "targetSnd"},
        {&LevelClips::torchSnd, "torchSnd"},
        {&LevelClips::chaosSnd, "chaosSnd"},
        {&LevelClips::purificationSnd, "purificationSnd"},
        {&LevelClips::vfxRegenSnd, "vfxRegenSnd"},
        {&LevelClips::skillKnightStartSnd, "skillKnightStartSnd"},
        {&LevelClips::skillKnightSnd, "skillKnightSnd"},
        {&LevelClips::skillVampireStartSnd, "skillVampireStartSnd"},
        {&LevelClips::skillVampireSnd, "skillVampireSnd"},
        {&LevelClips::miasmSnd, "miasmSnd"},
    };
    for (const auto& [field, name] : clips)
        c.*field = clip(name);
}

// The dungeon floor under everything: flagstones laid in bond, drawn as the stone with its mortar
// joints over it (plain upright rectangles, the cheapest thing to draw). It is the canvas's first
// child, so the cell borders laid at the canvas's second place lie right over it.
void addBackdrop(SceneObject& canvas) {
    constexpr Color kFlagstone = Color::rgb(30, 25, 32);
    constexpr float kJoint = 7;
    constexpr int kColumns = 9, kRows = 6;
    const float width = Engine::kCanvasWidth, height = Engine::kCanvasHeight;
    const Vec2 stone{width / kColumns, height / kRows};
    SceneObject* backdrop = canvas.addChild("Backdrop");
    // The floor catches the pointer: a card dropped where nothing else lies is dropped on the table.
    ui::addPanel(*backdrop, "Stone", {0, 0}, {width, height}, kFlagstone).raycastTarget = true;
    for (int row = 0; row < kRows; ++row) {
        const float top = height / 2 - stone.y * float(row);
        if (row > 0) ui::addPanel(*backdrop, "Course", {0, top}, {width, kJoint}, kBackdrop);
        const float shift = row % 2 == 0 ? 0.0f : stone.x / 2;
        for (int col = 0; col <= kColumns; ++col)
            ui::addPanel(*backdrop, "Joint", {-width / 2 + shift + stone.x * float(col), top - stone.y / 2},
                         {kJoint, stone.y}, kBackdrop);
    }
    // The edges of the room sink into the dark.
    const Color dusk = withAlpha(kBackdrop, 0.55f);
    ui::addPanel(*backdrop, "DuskTop", {0, height / 2 - 60}, {width, 120}, dusk);
    ui::addPanel(*backdrop, "DuskBottom", {0, -height / 2 + 60}, {width, 120}, dusk);
}

std::string savedHeroPortrait(const HeroTables& heroes) {
    const int hero = readSavedInt(keys::Hero);
    if (hero >= 0 && std::size_t(hero) < heroes.allHeroPortraits.size())
        return heroes.allHeroPortraits[std::size_t(hero)];
    return heroes.allHeroPortraits.empty() ? std::string{} : heroes.allHeroPortraits.front();
}

// One concern of play on the level, wired to the controller and the level services.
template <class T> T& addConcern(SceneObject& level, MoveByFinger& controller, LevelServices& services) {
    T& concern = level.addComponent<T>();
    concern.play = &controller;
    concern.services = &services;
    return concern;
}

// The concerns of play beside the controller, each wired to it, to the others it hands over to, and to
// the level services.
void addPlayConcerns(SceneObject& level, MoveByFinger& controller, LevelServices& services) {
    DragAndDrop& drag = addConcern<DragAndDrop>(level, controller, services);
    CardPlay& cardPlay = addConcern<CardPlay>(level, controller, services);
    HeroFlights& flights = addConcern<HeroFlights>(level, controller, services);
    BoardAttacks& attacks = addConcern<BoardAttacks>(level, controller, services);
    drag.cardPlay = attacks.cardPlay = &cardPlay;
    drag.attacks = &attacks;
    cardPlay.flights = &flights;
    controller.dragAndDrop = &drag;
    controller.cardPlay = &cardPlay;
    controller.heroFlights = &flights;
    controller.boardAttacks = &attacks;
}

// The end of a floor beside the controller: board taps, taking cards, the exit and floor change, and
// the offer after it.
void addFloorConcerns(SceneObject& level, MoveByFinger& controller, LevelServices& services,
                      DungeonBehaviour& dungeon, MainHero& hero) {
    FloorExit& exit = addConcern<FloorExit>(level, controller, services);
    BoardTaps& taps = addConcern<BoardTaps>(level, controller, services);
    CardTaking& taking = addConcern<CardTaking>(level, controller, services);
    taps.floorExit = taking.floorExit = &exit;
    taps.taking = &taking;
    controller.floorExit = &exit;
    controller.boardTaps = &taps;
    controller.cardTaking = &taking;
    RewardChoice& rewards = level.addComponent<RewardChoice>();
    rewards.dungeon = &dungeon;
    rewards.hero = &hero;
    dungeon.rewards = &rewards;
}

} // namespace

const LevelContent& sharedLevelContent(Engine& engine) {
    static std::optional<LevelContent> content;
    if (!content) {
        content.emplace();
        std::string error;
        if (!loadLevelContent(engine.platform().contentDir(), *content, error)) {
            logError("the level's tables could not be read; the level is built empty:");
            for (std::size_t at = 0; at < error.size();) { // one log line per problem
                const std::size_t end = std::min(error.find('\n', at), error.size());
                if (end > at) logError("  " + error.substr(at, end - at));
                at = end + 1;
            }
        }
    }
    return *content;
}

void buildLevelScene(Engine& engine, LevelEntry entry) {
    loadSharedGameData(engine);
    const LevelContent& content = sharedLevelContent(engine);

    // The store first: everything after it reads the run from it.
    spawnSaveStoreSetup(engine);
    if (entry == LevelEntry::developer)
        startDeveloperRunIfNeeded(int(content.relics.relicName.size()), std::time(nullptr));
    spawnMusic(engine, "levelMusic");
    spawnAchievements(engine);
    SoundManager& sound = spawnSound(engine);

    // The components, made before the objects they show themselves with so those can refer to them.
    // Start order: the hero, then the controller (it reads the hero's loaded life), then the level.
    auto heroObject = std::make_unique<SceneObject>("Hero");
    MainHero& hero = heroObject->addComponent<MainHero>();
    HeroSkill& skill = heroObject->addComponent<HeroSkill>();
    skill.hero = &hero;
    hero.skill = &skill;
    auto levelObject = std::make_unique<SceneObject>("Level");
    LevelServices& services = levelObject->addComponent<LevelServices>();
    MoveByFinger& controller = levelObject->addComponent<MoveByFinger>();
    DungeonBehaviour& dungeon = levelObject->addComponent<DungeonBehaviour>();
    addPlayConcerns(*levelObject, controller, services);
    Spells& spells = addConcern<Spells>(*levelObject, controller, services);
    controller.spells = hero.spells = &spells;
    addFloorConcerns(*levelObject, controller, services, dungeon, hero);
    auto relicObject = std::make_unique<SceneObject>("RelicTables");
    Relic& relicTables = relicObject->addComponent<Relic>();
    fillRelicTables(relicTables, content.relics);

    services.hero = &hero;
    services.dungeon = &dungeon;
    services.rules = Ref<LevelRules>(&controller, controller.anchor());
    services.soundManager = &sound;
    services.clips.destroyCardMixer = MixerGroup{"DestroyCard"};
    assignClips(services.clips);
    hero.services = &services;
    controller.services = &services;
    controller.hero = &hero;
    controller.dungeon = &dungeon;
    controller.relicPeriods = content.relics.periods;
    dungeon.services = &services;
    dungeon.mainHero = &hero;
    dungeon.countCardOnLevel = content.floors.countCardOnLevel;
    dungeon.countEnemiesOnLevel = content.floors.countEnemiesOnLevel;
    dungeon.resultTypeFloor = content.floors.resultTypeFloor;
    dungeon.emptyBorders = makeBorderPrefabs();

    // The canvas in drawing order: floor, panels, table, board, hand, overlays, windows, veil. The
    // right panel's translated title comes first, so the language is set before the texts that only
    // follow it (names and numbers written by code) pick their font.
    const LevelEffects effects = makeLevelEffects();
    auto canvas = ui::makeCanvas("LevelCanvas");
    addBackdrop(*canvas);
    buildRightPanel(*canvas, hero, controller, content.relics);
    buildHeroPanel(*canvas, hero, controller, content.heroes, effects);
    buildBoardTable(*canvas, dungeon, controller);
    buildBoardAndHand(*canvas, dungeon);
    buildOverlays(*canvas, hero);
    buildWindows(*canvas, controller, savedHeroPortrait(content.heroes));
    buildVeil(*canvas, controller);

    const CardPrefabLinks links{&hero, &dungeon, &services, &relicTables, effects.puff};
    assignCardPrefabs(dungeon, content.cards, links);

    engine.spawn(std::move(canvas));
    engine.spawn(std::move(relicObject));
    engine.spawn(std::move(heroObject));
    engine.spawn(std::move(levelObject));
    spawnOptionalSupport(engine);
}

} // namespace mk
