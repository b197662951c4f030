#pragma once
// The level tests' one fixture.
//
// Every level test stands on it: a fresh data folder, the headless host and its engine, the save store
// started in that folder, the shared generator seeded, and the few readings every test makes (saved
// keys, achievements, sounds, time along one timeline).
//
// Made plainly, it is the level scene as the game builds it, for scenario tests: the real content, a
// run written into the save (hero, relics, floor, stats and a stored hand), scene 1 loaded through the
// engine and stepped until its floor is dealt. Tests then play it the way a player does: pointer
// presses, moves and releases injected into the host, and read the hero, the cards and the saved keys.
//
// Made with a HandMadeLevel, it is the same level built by hand for the tests of one level component
// and its small tables: plain objects where the scene has its art, the test's own language and clips,
// the component under test running and the others only holding their fields.
#include "backends/headless/HeadlessHost.h"
#include "engine/math/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreTestSupport.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PictureCatalog.h"
#include "engine/ui/Text.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/FloorExit.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/level/Relic.h"
#include "game/support/AchievementLog.h"
#include "game/support/SaveKeys.h"
#include "game/support/SceneTestSupport.h"
#include "game/support/SoundManager.h"
#include "game/support/SupportFixture.h"
#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mk {

// The tests' way to the hero's private rules.
struct MainHeroTestAccess {
    static void RedistributeStats(MainHero& hero) { hero.RedistributeStats(); }
};

namespace test {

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

// One clip of a hand-made level: the level's clip field, the name it is heard by and its length.
struct TestClip {
    AudioClip LevelClips::*field;
    const char* name;
    float seconds;
};

// A level made by hand: which of its components run, and the small tables it is made with.
struct HandMadeLevel {
    // The hero is made by the test on its panel (makeHero); otherwise one only holds its fields.
    bool heroRuns = false;
    // The play controller wakes at once and starts on the first frame; otherwise it only holds fields.
    bool controllerRuns = false;
    // The level waits for startLevel() and then builds its floor; otherwise it only holds its lists.
    bool dungeonRuns = false;
    int heldHeroLife = 10; // life and maximum of a hero that only holds fields (mana, hunger, fear: 10)
    int cardMarkers = 5;   // point markers on each hand-made card
    std::vector<TestClip> clips;
    std::string language; // the test's own language, current while the test runs; empty: none
    LocalizationTable::Texts texts;
};

// The hand-made levels of the component tests.
// The hero on its panel, with the play controller running beside it: a death opens its results.
HandMadeLevel heroOnItsPanel();
// The play controller running on its own, over cards the test lays out (makeCard).
HandMadeLevel controllerOnItsOwn();
// The level building its floor from the small card and floor tables below.
HandMadeLevel floorFromSmallTables();

// ---- the small tables ----
// The hero tables of the hand-made hero, by HeroType number (knight, vampire, mage, assassin,
// necromancer, barbarian).
inline const std::vector<int> kHeroLife{16, 13, 12, 13, 14, 20};
inline const std::vector<int> kHeroMana{8, 8, 16, 8, 10, 5};
inline const std::vector<int> kHeroHungry{14, 15, 14, 15, 12, 16};
inline const std::vector<int> kHeroFear{8, 6, 10, 8, 14, 5};
inline const std::vector<int> kManaForSkills{5, 4, 3, 4, 5, 5};
// The relic template's counter periods: relic 11 counts 5 plays, 15 counts 7, the rest none.
std::vector<int> relicPeriods();
// The hand-made relic bar's relic: a picture and a counter, the relic tables named by type number.
Prefab relicTemplate();
// The hand-made level's hand: five slots, fanned.
inline constexpr int kHandSlots = 5;
// Board cards per floor band and enemy-or-trap cards per floor, chosen so each band and floor differs.
inline const std::vector<int> kCardsPerBand{6, 8, 9, 10, 12, 15};
std::vector<int> enemiesPerFloor();

// Whether `object` stands at the place and turn of `place`.
void expectAt(const SceneObject& object, const SceneObject& place, const std::string& what);

class LevelFixture : public ::testing::Test {
  public:
    LevelFixture();                                    // for the real level scene
    explicit LevelFixture(const HandMadeLevel& level); // a level made by hand
    ~LevelFixture() override;

    // ---- the save ----
    SaveStore& store() { return SaveStore::shared(); }
    void save(std::string_view key, int value) { store().writeInt(key, value); }
    int saved(std::string_view key) { return store().readInt(key, 0); }
    std::filesystem::path saveFile() const { return folder.path() / "Murkhold.txt"; }
    // The stored hand, as the end of the last floor writes it.
    void storeHand(const std::vector<StoredCard>& hand);
    // The relics carried, in slot order, as the run start and the relic rewards store them.
    void carry(const std::vector<int>& relics);
    std::vector<std::string> achievements() const { return readAchievements(folder.path()); }
    bool reported(const std::string& id) const {
        const auto ids = achievements();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    // ---- what was heard, and time ----
    int timesPlayed(const std::string& clip) const { return test::timesPlayed(host, clip); }
    std::vector<std::string> played() const; // names of the clips played since the last clear
    // Steps `s` seconds further along one timeline, so that the frames' overshoot never adds up.
    void seconds(double s) {
        timeline = std::max(timeline, engine.clock().time()) + s;
        host.stepSeconds(engine, timeline - engine.clock().time());
    }
    void frames(int n) { host.step(engine, n); }
    // Steps until play is free; false when it stays blocked for `maxFrames`.
    bool stepUntilFree(int maxFrames = 600);

    // ---- the real scene ----
    void writeRun(const RunSetup& run);
    // Builds scene 1 through the engine and finds its components; its floor is not dealt yet.
    void loadLevel();
    // Writes the run, loads the level and steps until its deal gives play back.
    void play(const RunSetup& run = {});
    // Finds the level's components again: after a scene load they are new.
    void findLevelAgain();

    // ---- the player's pointer (window pixels of the headless host equal canvas pixels) ----
    static Vec2 onScreen(const SceneObject& object) { return test::onScreen(object); }
    // Press and release over the same place, one frame apart: inside the tap window.
    void tapAt(Vec2 at) { test::tapAt(host, engine, at); }
    void tap(const Card& card) { tapAt(onScreen(card.object())); }
    // Press on `from`, move over in a few frames, then release on `to` (after the tap window).
    void dragTo(Vec2 from, Vec2 to);
    void drag(const Card& card, const SceneObject& onto) { dragTo(onScreen(card.object()), onScreen(onto)); }

    // ---- cards ----
    std::vector<Card*> boardCards(CardType type) const; // listed on the board and not going
    Card* firstOnBoard(CardType type) const;
    Card* handCard(std::size_t slot) const;
    // The first face-down board card of one of `kinds`.
    Card* faceDownOf(std::initializer_list<CardType> kinds) const;
    // The board's enemy `which` made plain: no ability, `life` and `attack`; null when there is none.
    Card* plainEnemy(int life, int attack, std::size_t which = 0) const;
    // Turns a board card face-up the way the player does: a tap on it, then the opening's time.
    void open(Card& card);
    SceneObject* discardPlace() const { return engine.find("DestroyPlace"); }
    // The board as the grid holds it: its card children in child order.
    std::vector<Card*> gridCards() const;
    int countOnBoard(CardType type) const; // the board list's cards of that kind
    std::vector<CardType> handTypes() const;
    std::vector<CardType> placedTypes() const; // the board list's kinds, in the order they were placed

    std::string localized(const std::string& key) const { return test::localized(key); }
    // What the information line shows.
    std::string information() const { return services->information ? services->information->text : ""; }

    // ---- a floor's end, as a player takes it ----
    // Opens the key and the exit where they are face-down, drops the key on the exit and waits for
    // the door; false when the board has no key or exit.
    bool unlockExit();
    Card* exitCard() const { return firstOnBoard(CardType::exit); }
    // Steps until the offer is laid out and play is free again; false when it never comes.
    bool stepUntilOffer(int maxFrames = 600);
    // Steps until the level object is a new one; false when no load came within `maxSeconds`.
    bool stepUntilReloaded(double maxSeconds = 4);
    // Follows the next floor's scene until its deal gives play back.
    bool reachNextFloor() { return stepUntilReloaded() && stepUntilFree(900); }
    void tapSkip() { tapAt(onScreen(*dungeon->btnSkip)); }
    std::vector<Card*> offered() const; // the reward or shop cards laid out
    Card* offeredOfKind(CardType type) const;

    // ---- the hand-made level ----
    // The hero panel as the level's hero is built, with the small hero tables; `prepare` plays the
    // scene's part before it goes live.
    MainHero& makeHero(const std::function<void(MainHero&)>& prepare = {});
    // A hero whose level start has run (its first frame).
    MainHero& startHero(const std::function<void(MainHero&)>& prepare = {});
    Relic* relicInBar(const MainHero& h, std::size_t i) const;
    std::size_t liveRelics(const MainHero& h) const;
    // Wires a play controller to the level's objects, windows, veil and clips.
    void wire(MoveByFinger& c);
    // The controller's first frame: its level start.
    void begin() { host.step(engine); }
    // Started, the veil gone and the board dealt: play is free.
    void beginPlay();
    float veilFade() const;
    // The level scene starts: the level object goes live and builds its floor on the next frame.
    void startLevel() { engine.spawn(std::move(levelObject)); }
    // Starts the level and steps through its whole first build and deal.
    void buildFloor();

    // A card as its template makes it, under `parent`; `prepare` plays its creator's part before it
    // wakes. Its first frame has not run yet.
    Card& spawnCard(CardType type, SceneObject* parent, const std::function<void(Card&)>& prepare = {},
                    const std::string& name = "Card");
    // A board card at world position `at`, listed on the board as a dealt one.
    Card& makeCard(CardType type, Vec3 at = {}, const std::function<void(Card&)>& prepare = {});
    // An enemy or boss whose tables hold one identity only, so its set-up always rolls that.
    Card& makeFoe(CardType type, EnemyType ability, int life, int attack, Vec3 at = {});
    // A face-up food card of the hand list.
    Card& addHandCard(const std::string& name);
    // The template of a kind, as the level instantiates it; `tables` fills the kind's small tables.
    Prefab cardTemplate(CardType type, std::function<void(Card&)> tables = {});

    static constexpr std::time_t kRunStarted = 1700000000;
    TempFolder folder;
    HeadlessHost host{folder.path()};
    Engine engine{host};
    double timeline = 0;
    GameDataFolder dataFolder{folder.path()};
    std::string previousLanguage = localization().currentLanguage();

    MoveByFinger* controller = nullptr;
    LevelServices* services = nullptr;
    DungeonBehaviour* dungeon = nullptr;
    MainHero* hero = nullptr;

    // The hand-made level's objects.
    HandMadeLevel made;
    SoundManager* soundManager = nullptr;
    AudioSource* musicSource = nullptr;
    SceneObject* canvas = nullptr;
    SceneObject* gridObject = nullptr; // the board the level deals into
    GridLayout* grid = nullptr;
    SceneObject* board = nullptr; // the board a test lays its own cards out on
    SceneObject* handObject = nullptr;
    std::vector<SceneObject*> slots;
    Text* informationLine = nullptr;
    Text* biteCount = nullptr;
    SceneObject* btnClose = nullptr;
    SceneObject* windowResult = nullptr;
    SceneObject* windowIsExit = nullptr;
    SceneObject* portrait = nullptr;
    Text *resultTxt = nullptr, *resultTime = nullptr, *resultCards = nullptr, *resultDamage = nullptr,
         *resultKilled = nullptr, *resultFood = nullptr, *resultDestroyed = nullptr;
    Image* veil = nullptr;
    MaterialPtr veilMaterial;
    std::unique_ptr<SceneObject> levelObject; // the level waiting for startLevel()

  private:
    void buildHandMadeLevel();
    void buildCanvas();
    void wireLevel();
};

} // namespace test
} // namespace mk
