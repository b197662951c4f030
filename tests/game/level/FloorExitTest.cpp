// The end of a floor in the real level scene: walking through the open exit, the floor change under
// the veil, and the level scene loaded again for the next floor with the hand as it was stored.
#include "LevelFixture.h"

namespace mk::test {
namespace {

// The helpers take short cuts to the exit: no key is played and no card is tapped, so each test
// can set up just the state it is about.
class FloorExitTest : public LevelFixture {
  protected:
    // The face-down enemy `which` made plain and turned up the way an opening does.
    Card* faceUpEnemy(int life, int attack, std::size_t which = 0) {
        // The enemy gets its numbers and loses its ability before it is turned over, so the
        // opening already works with the plain values. The result is null when the board has too
        // few enemies or play does not come back.
        Card* enemy = plainEnemy(life, attack, which);
        if (!enemy) return nullptr;
        controller->OpenCard(enemy, true);
        if (!stepUntilFree()) return nullptr;
        return enemy;
    }
    Card* openExit() {
        // Only the two flags are set. No door routine runs and no frame passes, so the time
        // measured after walkThrough() is the exit's alone.
        Card* exit = firstOnBoard(CardType::exit);
        if (exit) {
            exit->isShow = true;
            exit->isOpen = true;
        }
        return exit;
    }
    void walkThrough(Card& exit) {
        // The routine runs up to its first wait within this call; the first test checks its
        // effects before any frame is stepped.
        controller->floorExit->startRoutine(controller->floorExit->WalkThroughExit(&exit));
    }
};

TEST_F(FloorExitTest, WalkingThroughTheExitCountsTheFloorAndTheEnemiesStrikeOnceMore) {
    play();
    Card* enemy = faceUpEnemy(9, 2);
    ASSERT_NE(enemy, nullptr);
    // Put on by hand, so that finding it off later shows the exit removed it.
    enemy->mark->setActive(true);
    // Read after the enemy has been opened, so whatever the opening cost is not counted as the
    // exit's strike.
    const int life = hero->curLife;
    Card* exit = openExit();
    ASSERT_NE(exit, nullptr);
    host.clearSounds();

    walkThrough(*exit);
    // No frame has been stepped yet. The floor number, the achievement and the blocked play must
    // all come from the routine's first part.
    EXPECT_EQ(saved(keys::Level), 7);
    EXPECT_EQ(saved(keys::AchiveLevel), 1);
    EXPECT_TRUE(reported("first_floor"));
    EXPECT_FALSE(exit->isOpen);
    EXPECT_FALSE(services->isCanMove());
    EXPECT_FALSE(controller->btnClose->activeSelf()) << "the run can no longer be left from here";
    EXPECT_FALSE(enemy->mark->activeSelf());
    EXPECT_EQ(timesPlayed("openDoorSnd"), 1);

    seconds(0.6);
    EXPECT_EQ(hero->curLife, life - 2) << "the face-up enemy struck once more";
    EXPECT_FALSE(services->isCanMove()) << "the floor change took over";
    EXPECT_TRUE(controller->loading->object().activeSelf()) << "the veil closes";
}

TEST_F(FloorExitTest, TheFloorChangeClearsTheBoardAndLaysOutTheOfferUnderTheVeil) {
    play(); // floor 6: life 10 of 20 is worn, so floor 6's entry (none) gives restoration
    // A copy of the references, because the floor change empties the dungeon's own list. Each copy
    // turns false when its card is deleted, which is what the loop below checks.
    const std::vector<Ref<Card>> board = dungeon->allDeckCards;
    const std::vector<Ref<Card>> hand = dungeon->allHandCards;
    ASSERT_FALSE(board.empty());
    Card* exit = openExit();
    walkThrough(*exit);
    // This short step lets the veil's closing sound play before the list is cleared, which leaves
    // the opening as the one miasmSnd counted at the end.
    seconds(0.1);
    host.clearSounds();

    // The checks follow the change in time: at 1.8 seconds the board is gone, at 2.0 the offer is
    // laid out with play still to come back, and at 3.2 the veil has gone and play is free.
    seconds(1.7);
    for (const Ref<Card>& card : board)
        EXPECT_FALSE(card) << "every board card was deleted with the board";
    EXPECT_TRUE(dungeon->allDeckCards.empty());
    EXPECT_TRUE(dungeon->allEnemies.empty());
    EXPECT_EQ(dungeon->allHandCards.size(), hand.size()) << "the hand stays";
    EXPECT_FALSE(services->isCanMove());

    seconds(0.2);
    EXPECT_EQ(dungeon->allResultCards.size(), 4u) << "gold, life, food and mana for a worn hero";
    EXPECT_TRUE(dungeon->btnSkip->activeSelf());
    EXPECT_EQ(dungeon->allBorders.size(), 4u) << "the old borders went with the board";

    seconds(1.2);
    EXPECT_TRUE(services->isCanMove()) << "play comes back once the veil has opened";
    EXPECT_FALSE(controller->loading->object().activeSelf());
    EXPECT_EQ(timesPlayed("miasmSnd"), 1) << "the veil opening (its closing came before)";
}

TEST_F(FloorExitTest, AHeroKilledByTheLastStrikeGetsTheResultsAndPlayStaysBlocked) {
    play();
    Card* enemy = faceUpEnemy(9, 1);
    ASSERT_NE(enemy, nullptr);
    // Raised only now that the enemy is face up. Its attack of 1 kept the hero alive through the
    // opening, and 50 is far above the life that is left.
    enemy->valueAttack = 50;
    Card* exit = openExit();
    walkThrough(*exit);
    // Long enough for the strike, the death and the whole floor change, so a change that wrongly
    // gave play back would show.
    seconds(6);
    EXPECT_TRUE(hero->isDeath);
    EXPECT_TRUE(controller->windowResult->activeSelf()) << "the loss results";
    EXPECT_FALSE(dungeon->allResultCards.empty()) << "the floor change still ran";
    EXPECT_FALSE(services->isCanMove());
}

// One way of leaving a floor, with the achievements that must and must not be reported for it.
struct FloorAchievementCase {
    const char* name;
    int floorsBefore; // "AchiveLevel" before the exit
    int lifeAtStart;  // the hero's life as the floor began
    int lifeAtExit;   // and as the exit is walked through
    std::vector<std::string> reported, notReported;
};

class FloorAchievements : public FloorExitTest, public ::testing::WithParamInterface<FloorAchievementCase> {};

TEST_P(FloorAchievements, AreReportedAsTheFloorIsLeft) {
    const FloorAchievementCase& c = GetParam();
    RunSetup run;
    // Hunger and mana start full, so life is the one stat that differs between the cases.
    run.stats = {{keys::CurLife, c.lifeAtStart},
                 {keys::MaxLife, 20},
                 {keys::CurHungry, 14},
                 {keys::MaxHungry, 14},
                 {keys::CurMana, 10},
                 {keys::MaxMana, 10},
                 {keys::MaxFear, 10}};
    // Saved before play() writes the run. The check for floorsBefore + 1 also shows that beginning
    // a run keeps this count.
    save(keys::AchiveLevel, c.floorsBefore);
    play(run);
    // Set after the scene has loaded, so the floor has already begun with lifeAtStart and the two
    // values can differ.
    hero->curLife = c.lifeAtExit;
    walkThrough(*openExit());
    frames(2);
    EXPECT_EQ(saved(keys::AchiveLevel), c.floorsBefore + 1);
    for (const std::string& id : c.reported)
        EXPECT_TRUE(reported(id)) << id;
    for (const std::string& id : c.notReported)
        EXPECT_FALSE(reported(id)) << id;
}

// The cases sit on both sides of each condition. first_floor belongs to the step from 0 to 1 and
// hundred to the step from 99 to 100. floor_1hp needs a life of 1 at both ends: 1 and 1 reports
// it, while 10 and 1 or 1 and 3 do not.
INSTANTIATE_TEST_SUITE_P(FloorExit, FloorAchievements,
                         ::testing::Values(
                             FloorAchievementCase{
                                 "FirstFloorEver", 0, 10, 10, {"first_floor"}, {"hundred", "floor_1hp"}},
                             FloorAchievementCase{"SecondFloor", 1, 10, 10, {}, {"first_floor", "hundred"}},
                             FloorAchievementCase{"HundredthFloor", 99, 10, 10, {"hundred"}, {"first_floor"}},
                             FloorAchievementCase{"BegunAndLeftAtOneLife", 5, 1, 1, {"floor_1hp"}, {}},
                             FloorAchievementCase{"OnlyLeftAtOneLife", 5, 10, 1, {}, {"floor_1hp"}},
                             FloorAchievementCase{"BegunAtOneLifeHealedSince", 5, 1, 3, {}, {"floor_1hp"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloorExitTest, TheNextFloorIsTheLevelSceneAgainWithTheHandAsStored) {
    RunSetup run;
    // The first number is the right value and the second the left. For the weapon they return as
    // rndCount 3 and two point markers; for the food the first returns as value 5.
    run.hand = {{CardType::weapon, 3, 2, "Weapon/sickle"},
                {CardType::spell, 4, 1},
                {CardType::food, 5, -1},
                {CardType::maxLife, 2, -1}};
    play(run);
    // Written by hand because this test calls MoveToNextLevel() directly and never walks through
    // the exit, which would have raised the floor number.
    save(keys::Level, 7); // as the exit left it
    controller->MoveToNextLevel();
    EXPECT_EQ(saved(keys::CountHandCards), 4);
    EXPECT_FALSE(services->isCanMove());
    EXPECT_FALSE(dungeon->btnSkip->activeSelf());

    // On success the fixture's pointers already lead to the new scene, so dungeon and controller
    // below are the new ones.
    ASSERT_TRUE(stepUntilReloaded(2.5 + 0.2)) << "the scene is loaded 13 card moves later";
    ASSERT_TRUE(stepUntilFree(900));
    EXPECT_EQ(dungeon->allDeckCards.size(), 9u) << "floor 7's board";
    ASSERT_EQ(dungeon->allHandCards.size(), 4u);
    const Card& weapon = *dungeon->allHandCards[0];
    EXPECT_EQ(weapon.cardType, CardType::weapon);
    EXPECT_EQ(weapon.rndCount, 3);
    EXPECT_EQ(weapon.allPoints.size(), 2u);
    EXPECT_EQ(weapon.mainImage->picture, "Weapon/sickle");
    const Card& spell = *dungeon->allHandCards[1];
    EXPECT_EQ(spell.cardType, CardType::spell);
    EXPECT_EQ(spell.rndCount, 4);
    EXPECT_EQ(spell.allPoints.size(), 1u);
    EXPECT_EQ(dungeon->allHandCards[2]->cardType, CardType::food);
    EXPECT_EQ(dungeon->allHandCards[2]->value, 5);
    EXPECT_EQ(dungeon->allHandCards[3]->cardType, CardType::maxLife);
    EXPECT_TRUE(controller->btnClose->activeSelf());
}

TEST_F(FloorExitTest, TheSkipButtonLeadsOnOnceAndPlayStaysBlockedWhileLeaving) {
    play();
    walkThrough(*openExit());
    seconds(3.5);
    ASSERT_TRUE(services->isCanMove());
    ASSERT_TRUE(dungeon->btnSkip->activeSelf());

    // A real click on the skip button, then a second request and a card move ending meanwhile.
    tapAt(onScreen(*dungeon->btnSkip));
    EXPECT_FALSE(dungeon->btnSkip->activeSelf());
    EXPECT_FALSE(services->isCanMove());
    controller->MoveToNextLevel();
    // A finished card move normally frees play again, so it is used here to try the block. The
    // guard covers an empty hand.
    if (Card* card = handCard(0))
        controller->startRoutine(controller->Move(card->object().ref(), card->object().position(), {}));
    seconds(0.5);
    EXPECT_FALSE(services->isCanMove()) << "a card move ending does not give play back while leaving";

    ASSERT_TRUE(stepUntilReloaded(3));
    // Remembered after the first reload. Finding the same object four seconds later shows that no
    // second load replaced it.
    SceneObject* next = engine.find("Level");
    seconds(4);
    EXPECT_EQ(engine.find("Level"), next) << "the second request loaded nothing more";
    EXPECT_EQ(saved(keys::Level), 7);
}

} // namespace
} // namespace mk::test
