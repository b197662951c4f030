// Building a floor: the board's composition, shuffle and borders, the starting and stored hands, the
// deal, and the boss floor with its second wave around a lone boss.
#include "LevelFixture.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/PictureCatalog.h"
#include <nlohmann/json.hpp>
#include <set>

namespace mk::test {
namespace {

using T = CardType;

// A trap is placed in one of the floor's enemy slots, so the tests add enemies and traps together
// before they compare with enemiesPerFloor(). The boss is not counted here.
bool isEnemyOrTrap(CardType t) {
    return t == T::enemy || t == T::trapDamage || t == T::trapAlarm;
}

// The level building its floor in a hand-made level, from small card and floor tables.
class DungeonBuildTest : public LevelFixture {
  protected:
    // The small tables are in place before a test body runs. A test that needs other counts
    // overwrites countCardOnLevel or countEnemiesOnLevel on the dungeon before it calls
    // buildFloor().
    DungeonBuildTest() : LevelFixture(floorFromSmallTables()) {}
};

// Level 0 together with FirstTime 0 marks a run's first floor, the case in which the hero's
// starting hand is dealt instead of a stored hand.
TEST_F(DungeonBuildTest, ANewKnightRunsFirstFloorIsDealtWithTheStartingHand) {
    save(keys::Level, 0);
    save(keys::FirstTime, 0);
    buildFloor();

    EXPECT_EQ(grid->columns, 3);
    EXPECT_FALSE(grid->enabled()) << "the deal switches the layout off";
    ASSERT_EQ(dungeon->allDeckCards.size(), std::size_t(kCardsPerBand[0]));
    EXPECT_EQ(gridCards().size(), std::size_t(kCardsPerBand[0]));
    EXPECT_EQ(countOnBoard(T::key), 1);
    EXPECT_EQ(countOnBoard(T::exit), 1);
    EXPECT_EQ(countOnBoard(T::boss), 0);
    // Only the number of foes matters here. Which of them become traps is drawn at random, so the
    // test can't expect a fixed number of enemies.
    const auto placed = placedTypes();
    EXPECT_EQ(std::count_if(placed.begin(), placed.end(), isEnemyOrTrap), enemiesPerFloor()[0]);
    EXPECT_FALSE(dungeon->isBossLevel);
    // Face-down and unseen are different states: isShow tells whether the face is turned up, while
    // the scale and the child's height tell whether the deal has finished with the card.
    for (const Ref<Card>& card : dungeon->allDeckCards) {
        EXPECT_FALSE(card->isShow) << toName(card->cardType) << " lies face-down";
        EXPECT_FLOAT_EQ(card->object().localScale.x, 1.0f) << "dealt cards show";
        EXPECT_NEAR(card->child->localPosition.y, 0.0f, 0.01f) << "the face has settled";
    }

    // allDeckCards keeps the order in which cards were placed, while gridCards() gives the order
    // of the cells. The two differ only if the shuffle moved cards in the grid and left the list
    // alone.
    std::vector<Card*> inPlacementOrder;
    for (const Ref<Card>& card : dungeon->allDeckCards)
        inPlacementOrder.push_back(card.get());
    EXPECT_NE(gridCards(), inPlacementOrder) << "the board is shuffled";

    // One border behind every cell, at its card's place and turn, second in the canvas's drawing order.
    const std::vector<Card*> board = gridCards();
    // The sizes must match before the loop, which uses one index for both lists. Border i belongs
    // to cell i, not to the i-th placed card, so the comparison runs over gridCards().
    ASSERT_EQ(dungeon->allBorders.size(), board.size());
    for (std::size_t i = 0; i < board.size(); ++i) {
        const SceneObject& border = *dungeon->allBorders[i];
        EXPECT_EQ(border.parent(), canvas);
        EXPECT_NEAR(border.position().x, board[i]->object().position().x, 0.01f);
        EXPECT_NEAR(border.position().y, board[i]->object().position().y, 0.01f);
        EXPECT_NEAR(border.position().z, board[i]->object().position().z + 0.1f, 0.001f);
        EXPECT_NEAR(border.rotation().z, board[i]->object().rotation().z, 0.01f);
    }
    // rfind with position 0 can match only at the very start, so this tests for a name that begins
    // with "Border".
    EXPECT_TRUE(canvas->child(1)->name.rfind("Border", 0) == 0);

    // The checks below index the hand directly, so a wrong size or order has to stop the test
    // here.
    ASSERT_EQ(handTypes(), (std::vector<CardType>{T::weapon, T::food, T::weapon, T::armor, T::armor}));
    const auto& hand = dungeon->allHandCards;
    // For weapons and armor rndCount is the index into the card table, and the weapon's points
    // follow from it: index 0 gives 3 points, index 1 gives 2. Food has no such index here and is
    // checked by its value.
    EXPECT_EQ(hand[0]->rndCount, 0);
    EXPECT_EQ(hand[0]->allPoints.size(), 3u);
    EXPECT_EQ(hand[1]->value, 5);
    EXPECT_EQ(hand[2]->rndCount, 1);
    EXPECT_EQ(hand[2]->allPoints.size(), 2u);
    EXPECT_EQ(hand[3]->rndCount, 0);
    EXPECT_EQ(hand[4]->rndCount, 2);
    for (std::size_t i = 0; i < hand.size(); ++i) {
        // Hand cards lie face up from the start, unlike the board cards above.
        EXPECT_TRUE(hand[i]->isShow && hand[i]->inHand);
        EXPECT_EQ(hand[i]->object().parent(), handObject);
        expectAt(hand[i]->object(), *slots[i], "hand card " + std::to_string(i) + " in its slot");
    }
    EXPECT_EQ(controller->curHandMax, 5);
    // The build turns FirstTime from 0 to 1, so that the next floor restores the stored hand
    // instead of dealing a starting hand again.
    EXPECT_EQ(saved(keys::FirstTime), 1);
    EXPECT_EQ(saved(keys::CountHandCards), 5) << "the dealt hand is stored for the next floor";
    EXPECT_EQ(timesPlayed("cardOnTable"), 1) << "the board deal sounds once";
}

// The test starts the level without waiting for it, because it has to look at single frames of the
// deal and count them.
TEST_F(DungeonBuildTest, PlayStaysBlockedUntilTheBoardDealEnds) {
    save(keys::Level, 0);
    startLevel();
    const float timeMove = services->timeMove;
    int frames = 0;
    bool sawFacesStart = false;
    // 600 frames are ten seconds at 60 frames a second. The limit makes a deal that never ends
    // fail at the assertion below instead of looping forever.
    while (frames < 600) {
        host.step(engine);
        ++frames;
        // The frame is counted before this check, so the total includes the frame in which play is
        // given back.
        if (services->isCanMove()) break;
        if (!sawFacesStart && !dungeon->allHandCards.empty()) {
            // The frame the hand is made: hand faces wait below their slots, board faces far above.
            sawFacesStart = true;
            for (const Ref<Card>& c : dungeon->allHandCards)
                EXPECT_FLOAT_EQ(c->child->localPosition.y, -265);
            for (const Ref<Card>& c : dungeon->allDeckCards) {
                // Height and scale work together: the face waits 1000 above its place while the
                // card itself has scale 0, so nothing shows until the card's turn in the deal.
                EXPECT_FLOAT_EQ(c->child->localPosition.y, 1000);
                EXPECT_FLOAT_EQ(c->object().localScale.x, 0) << "board cards stay unseen until dealt";
            }
        }
    }
    ASSERT_TRUE(services->isCanMove());
    EXPECT_TRUE(sawFacesStart);
    const double seconds = frames / 60.0;
    const int n = kCardsPerBand[0];
    // 0.1 s, three frames, 0.8 s, a quarter move per board card, then 0.6 s.
    const double expected = 0.1 + 3 / 60.0 + 0.8 + n * timeMove * 0.25 + 0.6;
    // The lower bound is tight, with room only for rounding, because play must not come back
    // early. The upper bound allows 12 frames, or 0.2 seconds, since a wait can end only on a
    // frame and several waits add up.
    EXPECT_GE(seconds, expected - 1e-6);
    EXPECT_LE(seconds, expected + 12 / 60.0);
    for (const Ref<Card>& c : dungeon->allDeckCards)
        EXPECT_FLOAT_EQ(c->object().localScale.x, 1);
}

// ---- the starting hands ----

struct StartingHandCase {
    HeroType hero;
    // types and numbers run in parallel, one number for each card. A shorter numbers list would be
    // read past its end by the test's loop.
    std::vector<CardType> types;
    std::vector<int> numbers; // food: value; weapon, armor, spell: table index
};

class StartingHandTest : public DungeonBuildTest, public ::testing::WithParamInterface<StartingHandCase> {};

TEST_P(StartingHandTest, ANewRunBeginsWithItsHerosHand) {
    const StartingHandCase& c = GetParam();
    hero->heroType = c.hero;
    save(keys::FirstTime, 0);
    buildFloor();
    // Kinds and count are settled first, which makes it valid to index the hand with the positions
    // of c.types.
    ASSERT_EQ(handTypes(), c.types);
    for (std::size_t i = 0; i < c.types.size(); ++i) {
        const Card& card = *dungeon->allHandCards[i];
        // In the knight's numbers {0, 5, 1, 0, 2} the 5 is the food's value, while the others are
        // table indices.
        const int number = card.cardType == T::food ? card.value : card.rndCount;
        EXPECT_EQ(number, c.numbers[i]) << "hand card " << i;
        // The only spells in these hands are the vampire's two, both with table index 3, and that
        // index must give the sacrifice spell.
        if (card.cardType == T::spell) {
            EXPECT_EQ(card.spellType, SpellType::sacrifice);
        }
    }
    // For the heroes with an empty list the loop above does nothing, so this and the comparison of
    // kinds carry the test: the hand limit must be 0.
    EXPECT_EQ(controller->curHandMax, int(c.types.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Heroes, StartingHandTest,
    ::testing::Values(
        StartingHandCase{
            HeroType::knight, {T::weapon, T::food, T::weapon, T::armor, T::armor}, {0, 5, 1, 0, 2}},
        StartingHandCase{
            HeroType::vampire, {T::weapon, T::weapon, T::armor, T::spell, T::spell}, {0, 1, 3, 3, 3}},
        StartingHandCase{HeroType::mage, {}, {}}, StartingHandCase{HeroType::assassin, {}, {}},
        StartingHandCase{HeroType::necromancer, {}, {}}, StartingHandCase{HeroType::barbarian, {}, {}}));

// A picture list holding just these pictures.
void listPictures(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    // An explicit object is needed for the empty list: a default json value would be written as
    // null, not as {}.
    nlohmann::json pictures = nlohmann::json::object();
    // Every name gets the same picture, because the tests look only at whether a name is in the
    // list.
    for (const auto& name : names)
        pictures[name] = "game-icons:skull-crossed-bones";
    test::writeBytes(folder / "art.json", nlohmann::json{{"pictures", pictures}}.dump());
    // ASSERT_TRUE leaves the function it stands in with a plain return, so this helper has to
    // return void.
    ASSERT_TRUE(PictureCatalog::shared().load(folder / "art.json"));
}

// A picture name from the save is only ever a key into the picture list: one the list lacks is logged
// and the card keeps the picture it rolls, whatever the name spells.
TEST_F(DungeonBuildTest, AStoredPictureTheListLacksIsNeverUsed) {
    listPictures(folder.path(), {}); // an empty picture list lets nothing through
    save(keys::Level, 3);
    save(keys::FirstTime, 1);
    // The restore puts the kind's folder in front of the stored name, as the log lines below show.
    // The second name contains the text "Enemies/e3" and still has to fail, since the whole string
    // is the key.
    storeHand({{T::weapon, 2, 4, "../../../../etc/passwd"}, {T::enemy, 6, 2, "Weapon/../Enemies/e3"}});
    // The capture must exist before the build, because the messages are logged while the hand is
    // being restored.
    LogCapture log;
    buildFloor();
    const auto& hand = dungeon->allHandCards;
    // A refused picture must not cost the card: both stored cards still reach the hand.
    ASSERT_EQ(hand.size(), 2u);
    for (const auto& card : hand) {
        EXPECT_EQ(card->mainImage->picture.find(".."), std::string::npos) << card->mainImage->picture;
        EXPECT_FALSE(card->mainImage->picture.empty());
    }
    EXPECT_TRUE(log.contains("no picture \"Weapon/../../../../etc/passwd\" for a restored hand card"));
    EXPECT_TRUE(log.contains("no picture \"Enemies/Weapon/../Enemies/e3\" for a restored hand card"));
}

TEST_F(DungeonBuildTest, ALaterFloorRestoresTheStoredHandWithItsValuesAndPictures) {
    // The list holds full keys with the folder, while the save holds the bare name: "w12" on a
    // weapon is looked up as "Weapon/w12".
    listPictures(folder.path(), {"Weapon/w12", "Enemies/e3"});
    save(keys::Level, 3);
    save(keys::FirstTime, 1);
    // The meaning of the two numbers depends on the kind. For food the first is the value, for a
    // weapon they are table index and points, and for an enemy value and attack. An entry of -1
    // means nothing is stored and the card rolls its own.
    storeHand({{T::food, 7, 0, ""},
               {T::weapon, 2, 4, "w12"},
               {T::enemy, 6, 2, "e3"},
               {T::key, 0, 0, ""}, // a kind no hand holds: skipped, it takes no slot
               {T::mana, -1, -1, ""},
               {T::spell, 5, 1, ""}});
    buildFloor();

    EXPECT_EQ(grid->columns, 4);
    // Six entries give five cards. The key is dropped and the hand closes up, so the mana card,
    // fifth in the save, is hand[3] and stands in slots[3].
    ASSERT_EQ(handTypes(), (std::vector<CardType>{T::food, T::weapon, T::enemy, T::mana, T::spell}));
    const auto& hand = dungeon->allHandCards;
    EXPECT_EQ(hand[0]->value, 7);
    EXPECT_EQ(hand[1]->rndCount, 2);
    EXPECT_EQ(hand[1]->allPoints.size(), 4u);
    EXPECT_EQ(hand[1]->value, 4) << "table index 2 of the weapon values";
    EXPECT_EQ(hand[1]->mainImage->picture, "Weapon/w12");
    EXPECT_EQ(hand[2]->value, 6);
    EXPECT_EQ(hand[2]->valueAttack, 2);
    EXPECT_EQ(hand[2]->mainImage->picture, "Enemies/e3");
    EXPECT_GE(hand[3]->value, 1) << "-1 and -1: the mana card rolls its own value";
    EXPECT_LE(hand[3]->value, 5);
    EXPECT_EQ(hand[4]->spellType, SpellType::energize);
    for (std::size_t i = 0; i < hand.size(); ++i) {
        EXPECT_TRUE(hand[i]->isShow && hand[i]->inHand);
        expectAt(hand[i]->object(), *slots[i], "restored card " + std::to_string(i));
    }
    // The limit counts the restored cards, not the stored entries, so the skipped key does not
    // make it 6.
    EXPECT_EQ(controller->curHandMax, 5);
    EXPECT_EQ(saved(keys::FirstTime), 1);
}

// ---- the board of each floor band ----

struct BandCase {
    int level;
    int columns;
    int cards;
};

class FloorBandTest : public DungeonBuildTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(FloorBandTest, TheFloorSetsColumnsAndCardCount) {
    const BandCase& c = GetParam();
    save(keys::Level, c.level);
    save(keys::FirstTime, 1);
    buildFloor();
    EXPECT_EQ(grid->columns, c.columns);
    EXPECT_EQ(dungeon->allDeckCards.size(), std::size_t(c.cards));
    EXPECT_EQ(gridCards().size(), std::size_t(c.cards));
    // Floor 29 swaps key and exit for a boss. The other tested floors have one key, one exit and
    // no boss.
    const bool boss = c.level == 29;
    EXPECT_EQ(dungeon->isBossLevel, boss);
    EXPECT_EQ(countOnBoard(T::key), boss ? 0 : 1);
    EXPECT_EQ(countOnBoard(T::exit), boss ? 0 : 1);
    EXPECT_EQ(countOnBoard(T::boss), boss ? 1 : 0);
    // The boss comes on top of the floor's enemy count: isEnemyOrTrap leaves it out, yet the count
    // must still equal the table's entry for floor 29.
    const auto placed = placedTypes();
    EXPECT_EQ(std::count_if(placed.begin(), placed.end(), isEnemyOrTrap),
              enemiesPerFloor()[std::size_t(c.level)]);
    // Enemies and the boss are listed in the order they were placed.
    std::vector<Card*> foes;
    for (const Ref<Card>& card : dungeon->allDeckCards)
        if (card->cardType == T::enemy || card->cardType == T::boss) foes.push_back(card.get());
    // Traps use up enemy slots but are not listed in allEnemies, so the expected list is gathered
    // from the placed enemies and the boss alone.
    ASSERT_EQ(dungeon->allEnemies.size(), foes.size());
    for (std::size_t i = 0; i < foes.size(); ++i)
        EXPECT_EQ(dungeon->allEnemies[i].get(), foes[i]);
}

// The floors are the edges of each band: 1 and 5, 6 and 10, and so on, so a limit shifted by one
// floor shows up. Each card count fills whole rows, for example 9 cards in 3 columns or 15 in 5.
INSTANTIATE_TEST_SUITE_P(Floors, FloorBandTest,
                         ::testing::Values(BandCase{0, 3, 6}, BandCase{1, 4, 8}, BandCase{5, 4, 8},
                                           BandCase{6, 3, 9}, BandCase{10, 3, 9}, BandCase{11, 5, 10},
                                           BandCase{15, 5, 10}, BandCase{16, 4, 12}, BandCase{20, 4, 12},
                                           BandCase{21, 5, 15}, BandCase{28, 5, 15}, BandCase{29, 5, 15}));

TEST_F(DungeonBuildTest, ABandTooSmallStillGetsKeyExitAndEveryEnemyAndNothingElse) {
    // Floor 0 takes its card count from entry 0. Three cards would leave just one place after key
    // and exit.
    dungeon->countCardOnLevel[0] = 3;
    save(keys::Level, 0);
    buildFloor();
    const auto placed = placedTypes();
    // The band's count does not cut off the required cards: the board grows to key, exit and all
    // enemy slots, and no other card is added.
    ASSERT_EQ(placed.size(), 2u + std::size_t(enemiesPerFloor()[0]));
    // Cards are placed in a fixed order, key, exit, then foes, then the rest. The tests that look
    // at the other cards rely on it.
    EXPECT_EQ(placed[0], T::key);
    EXPECT_EQ(placed[1], T::exit);
    EXPECT_TRUE(std::all_of(placed.begin() + 2, placed.end(), isEnemyOrTrap));
}

// ---- the rules for the other cards ----

struct OtherCardsCase {
    const char* name;
    HeroType hero;
    // Both needs start at half: hunger 5 of 10 brings food and 6 does not, and life 10 of 20
    // brings a life card.
    int hunger; // of 10
    int life;   // of 20
    int level;  // 0 with "FirstTime" 0: a run's first floor
    std::vector<CardType> stored;
    std::vector<CardType> firstOthers; // the first other cards placed, in order
};

class OtherCardsTest : public DungeonBuildTest, public ::testing::WithParamInterface<OtherCardsCase> {};

TEST_P(OtherCardsTest, TheHerosNeedsComeFirst) {
    const OtherCardsCase& c = GetParam();
    hero->heroType = c.hero;
    hero->curHungry = c.hunger;
    hero->curLife = c.life;
    save(keys::Level, c.level);
    // Only the first floor of a run has FirstTime 0. With 1 the build reads the stored hand, which
    // the rules then take into account.
    save(keys::FirstTime, c.level == 0 ? 0 : 1);
    std::vector<StoredCard> stored;
    // Only the kind of a stored card matters to these rules, so the numbers are left at -1 and the
    // card rolls them.
    for (CardType t : c.stored)
        stored.push_back({t, -1, -1, ""});
    storeHand(stored);
    // All six bands get 9 cards and all 30 floors get 2 enemies, so the layout of the placed list
    // is the same for each case, whatever its level.
    dungeon->countCardOnLevel = std::vector<int>(6, 9);
    dungeon->countEnemiesOnLevel = std::vector<int>(30, 2);
    buildFloor();

    const auto placed = placedTypes();
    ASSERT_EQ(placed.size(), 9u);
    // Index 4 is the first other card: key, exit and two foes take 0 to 3. That leaves 5 places,
    // more than the longest expected list of three.
    const std::vector<CardType> others(placed.begin() + 4, placed.begin() + 4 + long(c.firstOthers.size()));
    EXPECT_EQ(others, c.firstOthers);
}

// When several needs meet, the order is food, life, weapon. A kind already in the stored hand is
// not forced again, and a vampire is not given food for hunger. The case with a stored weapon also
// has low life, so that there is a certain first card to check.
INSTANTIATE_TEST_SUITE_P(
    Rules, OtherCardsTest,
    ::testing::Values(
        OtherCardsCase{"WellFed", HeroType::knight, 10, 20, 0, {}, {T::weapon}},
        OtherCardsCase{"HalfHunger", HeroType::knight, 5, 20, 0, {}, {T::food, T::weapon}},
        OtherCardsCase{"JustAboveHalfHunger", HeroType::knight, 6, 20, 0, {}, {T::weapon}},
        OtherCardsCase{"HalfLife", HeroType::knight, 10, 10, 0, {}, {T::life, T::weapon}},
        OtherCardsCase{"HungryAndWounded", HeroType::knight, 2, 3, 0, {}, {T::food, T::life, T::weapon}},
        OtherCardsCase{"HungryVampire", HeroType::vampire, 2, 20, 0, {}, {T::weapon}},
        OtherCardsCase{"FoodInStoredHand", HeroType::knight, 5, 20, 1, {T::food}, {T::weapon}},
        OtherCardsCase{"WeaponInStoredHand", HeroType::knight, 10, 10, 1, {T::weapon}, {T::life}},
        // A new run's first floor does not see the hand the last run ended with.
        OtherCardsCase{"LastRunsHandOnFirstFloor",
                       HeroType::knight,
                       5,
                       20,
                       0,
                       {T::food, T::weapon},
                       {T::food, T::weapon}}),
    [](const auto& info) { return std::string(info.param.name); });

// One kind of card and whether it may turn up at all on a large board, for a given hero, hunger
// and stored hand.
struct BigBoardCase {
    const char* name;
    HeroType hero;
    int hunger;
    std::vector<CardType> stored;
    CardType kind;
    bool appears;
};

class BigBoardTest : public DungeonBuildTest, public ::testing::WithParamInterface<BigBoardCase> {};

TEST_P(BigBoardTest, AKindIsKeptOffTheBoardOnlyWhereTheRulesSay) {
    const BigBoardCase& c = GetParam();
    hero->heroType = c.hero;
    hero->curHungry = c.hunger;
    // Floor 1 is used because a run's first floor would ignore the stored hand that some cases
    // depend on.
    save(keys::Level, 1);
    save(keys::FirstTime, 1);
    std::vector<StoredCard> stored;
    for (CardType t : c.stored)
        stored.push_back({t, -1, -1, ""});
    storeHand(stored);
    // With 40 cards there are many random draws, so an allowed kind has ample chance to appear and
    // a missing one points to a rule.
    dungeon->countCardOnLevel = std::vector<int>(6, 40);
    buildFloor();
    ASSERT_EQ(dungeon->allDeckCards.size(), 40u);
    EXPECT_EQ(countOnBoard(c.kind) > 0, c.appears);
}

// The cases come in pairs that differ in one condition, vampire against knight and a stored life
// card against none, so the difference in outcome can be put down to that condition.
INSTANTIATE_TEST_SUITE_P(
    Boards, BigBoardTest,
    ::testing::Values(BigBoardCase{"HungryVampireGetsNoFood", HeroType::vampire, 2, {}, T::food, false},
                      BigBoardCase{"HungryKnightGetsFood", HeroType::knight, 2, {}, T::food, true},
                      BigBoardCase{
                          "SavedLifeAtFullLifeKeepsLifeOff", HeroType::knight, 10, {T::life}, T::life, false},
                      BigBoardCase{"WithoutSavedLifeLifeAppears", HeroType::knight, 10, {}, T::life, true}),
    [](const auto& info) { return std::string(info.param.name); });

// One level scene made and torn down inside a test, for checks over many seeds.
struct OneLevel : DungeonBuildTest {
    // The test base class leaves TestBody pure virtual. The empty override makes the type one that
    // a test can create as a plain local object.
    void TestBody() override {}
};

TEST(DungeonAlarmTest, AnAlarmTrapComesOnlyAfterAnEnemyAndOnlyOnce) {
    // The checks on traps and alarms in the loop run only for seeds that draw them. These counters
    // prove at the end that each check ran at least once.
    int trapBeforeAnyEnemy = 0, alarms = 0;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        // Each seed gets a new level, torn down at the end of the pass, so no floor state carries
        // over to the next seed.
        OneLevel level;
        // The seed is set after the level has been made, so random draws during its setup can't
        // shift those of the build.
        Random::shared().seed(seed);
        // Twelve foes on a 15-card board leave one place besides key and exit, which gives each
        // seed many chances to draw a trap.
        level.dungeon->countEnemiesOnLevel = std::vector<int>(30, 12);
        level.dungeon->countCardOnLevel = std::vector<int>(6, 15);
        level.save(keys::Level, 1);
        level.buildFloor();
        const auto placed = level.placedTypes();
        const auto firstFoe = std::find_if(placed.begin(), placed.end(), isEnemyOrTrap);
        ASSERT_NE(firstFoe, placed.end());
        if (*firstFoe != T::enemy) {
            ++trapBeforeAnyEnemy;
            EXPECT_EQ(*firstFoe, T::trapDamage) << "with no enemy yet a trap does damage";
        }
        const auto alarm = std::find(placed.begin(), placed.end(), T::trapAlarm);
        if (alarm != placed.end()) {
            ++alarms;
            // Both are iterators into the same list, so less means placed earlier. With no enemy
            // at all find returns end(), which is not before the alarm, and the check fails as it
            // should.
            EXPECT_LT(std::find(placed.begin(), placed.end(), T::enemy), alarm);
        }
        EXPECT_LE(std::count(placed.begin(), placed.end(), T::trapAlarm), 1);
    }
    EXPECT_GT(trapBeforeAnyEnemy, 0) << "some seed draws a trap before any enemy";
    EXPECT_GT(alarms, 0) << "some seed draws an alarm";
}

// ---- the boss floor ----

class BossFloorTest : public DungeonBuildTest, public ::testing::WithParamInterface<std::uint32_t> {
  protected:
    // The parameter is the random seed. The two stored cards give the floor a hand whose return to
    // its slots can be checked after a second wave.
    void buildBossFloor() {
        Random::shared().seed(GetParam());
        save(keys::Level, 29);
        save(keys::FirstTime, 1);
        storeHand({{T::food, 4, 0, ""}, {T::weapon, 1, 2, "w3"}});
        buildFloor();
    }
    // Gives the first boss in the deck list, or null if there is none. Callers that use the result
    // check the boss count or the pointer beforehand.
    Card* boss() const {
        for (const Ref<Card>& c : dungeon->allDeckCards)
            if (c->cardType == T::boss) return c.get();
        return nullptr;
    }
    void expectBossBoard(const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(grid->columns, 5);
        EXPECT_EQ(dungeon->allDeckCards.size(), std::size_t(kCardsPerBand[5]));
        EXPECT_EQ(countOnBoard(T::boss), 1);
        for (CardType absent : {T::key, T::exit, T::empty, T::gold})
            EXPECT_EQ(countOnBoard(absent), 0);
        const std::vector<Card*> board = gridCards();
        // The eighth cell is index 7, so at least 8 cards are needed before it is read. On the
        // 15-card board it is the middle one, with 7 cards on each side.
        ASSERT_GT(board.size(), 7u);
        EXPECT_EQ(board[7], boss()) << "the boss stands in the eighth cell";
        // The boss is the exception to the face-down deal: its face is up and its back is switched
        // off.
        EXPECT_TRUE(boss()->isShow);
        EXPECT_FALSE(boss()->backCard->activeSelf());
    }
};

TEST_P(BossFloorTest, TheBossFloorHoldsTheBossInTheEighthCellAndNoKeyExitEmptyOrGold) {
    buildBossFloor();
    expectBossBoard("first build");
    EXPECT_TRUE(dungeon->isBossLevel);
}

TEST_P(BossFloorTest, ASecondWaveRefillsTheBoardAroundTheLoneBoss) {
    buildBossFloor();
    Card* const theBoss = boss();
    ASSERT_NE(theBoss, nullptr);
    // A copy of the list, so that the borders of the first build can be compared with the board
    // after the refill.
    const std::vector<Ref<SceneObject>> borders = dungeon->allBorders;

    // Every other card is killed: out of the lists at once; one of them still fades in the grid.
    Ref<Card> fading;
    // The loop runs over a copy because its body erases from allDeckCards. The copy also keeps
    // each Ref valid while the lists drop theirs.
    for (const Ref<Card>& c : std::vector<Ref<Card>>(dungeon->allDeckCards)) {
        if (c.get() == theBoss) continue;
        std::erase(dungeon->allEnemies, c);
        std::erase(dungeon->allDeckCards, c);
        // The first card that is not the boss is only taken off the lists and stays a child of the
        // grid, like a killed card whose fade is still running. The others are destroyed.
        if (!fading)
            fading = c;
        else
            engine.destroy(&c->object());
    }
    // The frame lets the destroyed cards go before the refill. The fading card's place is read
    // after it, just before the second wave starts.
    host.step(engine);
    const Vec3 fadingAt = fading->object().position();

    dungeon->BuildFloor(false);
    // Play must be blocked by the call itself, not a frame later, or the player could act on a
    // half-built board.
    EXPECT_FALSE(services->isCanMove());
    host.step(engine);
    dungeon->BuildFloor(false); // a second check that found the boss alone: no second refill
    ASSERT_TRUE(stepUntilFree());

    expectBossBoard("second wave");
    EXPECT_EQ(boss(), theBoss) << "the same boss stays";
    const auto placed = placedTypes();
    EXPECT_EQ(std::count_if(placed.begin(), placed.end(), isEnemyOrTrap), enemiesPerFloor()[29]);
    // Every board card, the boss included, takes the place and turn of its cell's border.
    EXPECT_EQ(dungeon->allBorders.size(), borders.size()) << "no new borders";
    const std::vector<Card*> board = gridCards();
    ASSERT_EQ(dungeon->allDeckCards.size(), borders.size());
    // The grid holds one child more than the deck list: 15 board cards and the fading one.
    ASSERT_EQ(board.size(), borders.size() + 1);
    for (std::size_t i = 0; i < dungeon->allDeckCards.size(); ++i)
        expectAt(board[i]->object(), *borders[i], "board card " + std::to_string(i) + " on its border");
    // The fading card keeps no cell and is not moved.
    ASSERT_TRUE(fading);
    // The fading card has to be the last child. If it stood earlier, each board card after it
    // would fall one cell behind its border.
    EXPECT_EQ(board.back(), fading.get());
    EXPECT_NEAR(fading->object().position().x, fadingAt.x, 0.01f);
    EXPECT_NEAR(fading->object().position().y, fadingAt.y, 0.01f);
    // The hand went under the canvas for the shuffle and came back to its slots.
    ASSERT_EQ(dungeon->allHandCards.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(dungeon->allHandCards[i]->object().parent(), handObject);
        expectAt(dungeon->allHandCards[i]->object(), *slots[i], "hand card after the second wave");
        EXPECT_NEAR(dungeon->allHandCards[i]->child->localPosition.y, 0, 0.01f);
    }
    EXPECT_EQ(controller->curHandMax, 2) << "a second wave adds no hand cards";
}

// Several seeds give different shuffles, so the boss's place in the eighth cell can't be the luck
// of one order.
INSTANTIATE_TEST_SUITE_P(Seeds, BossFloorTest, ::testing::Values(1u, 2u, 3u, 4u));

} // namespace
} // namespace mk::test
