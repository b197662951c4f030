// The level's lists during play: a card taken out of the hand and board lists with the hand's gap
// closed, and every hidden enemy turned up at once by an alarm.
#include "LevelFixture.h"

namespace mk::test {
namespace {

using T = CardType;

// The level and its lists in a hand-made level, its floor built from small card and floor tables.
class DungeonListsTest : public LevelFixture {
  protected:
    // The base fixture gets the small tables here, and the reveal tests later replace the card and
    // enemy counts for their own floors.
    DungeonListsTest() : LevelFixture(floorFromSmallTables()) {}
};

// ---- RemoveCard ----

enum class Removed { MiddleHandCard, RewardCard, EmptyBoardCard, BoardCardDestroyedThisFrame };

// One card to remove and the three effects to expect: leaving the hand, leaving the board list and
// moving under the canvas. A card in neither list must leave both unchanged.
struct RemoveCase {
    const char* name;
    Removed which;
    bool leavesHand;  // it was hand card 2
    bool leavesBoard; // it was listed on the board
    bool movesToCanvas;
};

class RemoveCardTest : public DungeonListsTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveCardTest, TheListsLoseTheCardAndTheHandClosesUp) {
    const RemoveCase& c = GetParam();
    save(keys::Level, 0);
    save(keys::FirstTime, 0);
    buildFloor();
    // Five cards are needed so that card 2 has two cards behind it which must move up.
    ASSERT_EQ(dungeon->allHandCards.size(), 5u);

    Ref<Card> target;
    SceneObject* formerParent = nullptr;
    switch (c.which) {
    case Removed::MiddleHandCard:
        target = dungeon->allHandCards[2];
        break;
    case Removed::RewardCard: {
        // The reward card hangs under an object on the canvas and is in neither list. The offset
        // parent makes a lost screen position visible when the card changes its parent.
        SceneObject* offer = canvas->addChild("Result");
        offer->localPosition = {500, 300, 0};
        target = engine.instantiate(dungeon->card_food, offer)->getComponent<Card>();
        break;
    }
    case Removed::EmptyBoardCard:
        target = engine.instantiate(dungeon->card_empty, gridObject)->getComponent<Card>();
        // Creating a card does not list it, so the test adds it to the board list itself.
        dungeon->allDeckCards.push_back(target);
        break;
    case Removed::BoardCardDestroyedThisFrame:
        target = dungeon->allDeckCards[0];
        // The card is destroyed first and removed in the same frame, so RemoveCard must still find
        // and drop an entry whose object is on its way out.
        engine.destroy(&target->object());
        break;
    }
    // Parent and position must be read before the call, since RemoveCard may change the parent.
    formerParent = target->object().parent();
    const Vec3 seenAt = target->object().position();
    std::vector<Card*> expectedHand;
    for (const Ref<Card>& h : dungeon->allHandCards)
        if (h.get() != target.get()) expectedHand.push_back(h.get());
    std::vector<Card*> expectedBoard;
    for (const Ref<Card>& d : dungeon->allDeckCards)
        if (!(c.leavesBoard && d.get() == target.get())) expectedBoard.push_back(d.get());
    const std::size_t handBefore = dungeon->allHandCards.size();

    dungeon->RemoveCard(target);

    std::vector<Card*> hand, board;
    for (const Ref<Card>& h : dungeon->allHandCards)
        hand.push_back(h.get());
    for (const Ref<Card>& d : dungeon->allDeckCards)
        board.push_back(d.rawUnchecked());
    // Comparing whole lists also checks that the remaining cards keep their order.
    EXPECT_EQ(hand, expectedHand);
    EXPECT_EQ(hand.size(), handBefore - (c.leavesHand ? 1 : 0));
    EXPECT_EQ(board, expectedBoard);
    EXPECT_EQ(controller->curHandMax, 5) << "the controller recounts the hand itself";
    EXPECT_EQ(target->object().parent(), c.movesToCanvas ? canvas : formerParent);
    if (c.movesToCanvas) {
        EXPECT_NEAR(target->object().position().x, seenAt.x, 0.01f) << "it keeps its place on screen";
        EXPECT_NEAR(target->object().position().y, seenAt.y, 0.01f);
    }

    host.step(engine);
    if (c.movesToCanvas) {
        // With 6 children the expected index is 3, which leaves 4 and 5 drawn above the card. The
        // index is read one frame after the removal.
        EXPECT_EQ(target->object().siblingIndex(), int(canvas->childCount()) - 3)
            << "the canvas's last two children stay above it";
    }
    // The hand closes up over timeMove, with two frames to spare. Once card 2 is gone, the former
    // card 3 must stand in slots[2].
    host.stepSeconds(engine, services->timeMove + 2 / 60.0);
    for (std::size_t i = 0; i < dungeon->allHandCards.size(); ++i)
        expectAt(dungeon->allHandCards[i]->object(), *slots[i], "hand card " + std::to_string(i));
}

INSTANTIATE_TEST_SUITE_P(
    Cards, RemoveCardTest,
    ::testing::Values(RemoveCase{"MiddleHandCard", Removed::MiddleHandCard, true, false, true},
                      RemoveCase{"RewardCard", Removed::RewardCard, false, false, true},
                      RemoveCase{"EmptyBoardCard", Removed::EmptyBoardCard, false, true, false},
                      RemoveCase{"DestroyedThisFrame", Removed::BoardCardDestroyedThisFrame, false, true,
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- RevealHiddenEnemies ----

class RevealTest : public DungeonListsTest {
  protected:
    // A floor with many hidden enemies, dealt and waiting for the player.
    void buildEnemyFloor(int enemies) {
        dungeon->countEnemiesOnLevel = std::vector<int>(30, enemies);
        // Four cards more than the enemies leave room for key, exit and two others, and the same
        // tables for each floor make the level number unimportant.
        dungeon->countCardOnLevel = std::vector<int>(6, enemies + 4);
        save(keys::Level, 1);
        save(keys::FirstTime, 1);
        buildFloor();
    }
    // Keeps the order of allEnemies. The pointers are taken before a reveal, because afterwards
    // isShow no longer tells which enemies it turned.
    std::vector<Card*> hiddenEnemies() const {
        std::vector<Card*> hidden;
        for (const Ref<Card>& c : dungeon->allEnemies)
            if (!c->isShow) hidden.push_back(c.get());
        return hidden;
    }
    // Play is blocked for the pause after a reveal and given back after it; `givenBack` false when not.
    void expectPause(bool givenBack) {
        EXPECT_FALSE(services->isCanMove());
        const Ref<Card> last = dungeon->allEnemies.back();
        // The pause lasts as long as the last listed enemy needs to turn and attack. It is checked
        // two frames before its end and, four frames later, just past it.
        const double pause = last->attackTime + last->rotateTime;
        host.stepSeconds(engine, pause - 2 / 60.0);
        EXPECT_FALSE(services->isCanMove()) << "still paused";
        host.step(engine, 4);
        EXPECT_EQ(services->isCanMove(), givenBack);
    }
};

TEST_F(RevealTest, EveryHiddenEnemyTurnsUpAndPlayPausesForTheLastOne) {
    buildEnemyFloor(8);
    const std::vector<Card*> hidden = hiddenEnemies();
    // Some of the 8 enemy slots may hold traps, so the test asks for at least 3 hidden enemies,
    // not 8.
    ASSERT_GE(hidden.size(), 3u);
    std::vector<Card*> order;
    for (const Ref<Card>& c : dungeon->allEnemies)
        order.push_back(c.get());

    dungeon->RevealHiddenEnemies();
    expectPause(true);
    // A little more time lets the turning cards finish before isShow is read.
    host.stepSeconds(engine, 0.3);
    for (Card* enemy : hidden)
        EXPECT_TRUE(enemy->isShow);
    for (const Ref<Card>& c : dungeon->allDeckCards) {
        if (c->cardType != T::enemy) {
            EXPECT_FALSE(c->isShow) << toName(c->cardType) << " stays hidden";
        }
    }
    std::vector<Card*> after;
    for (const Ref<Card>& c : dungeon->allEnemies)
        after.push_back(c.get());
    EXPECT_EQ(after, order) << "the reveal keeps the enemies' order";

    // Nothing is left to reveal, but the last revealed enemy is still there: the pause comes again.
    dungeon->RevealHiddenEnemies();
    expectPause(true);
}

TEST_F(RevealTest, AHeroKilledMeanwhileGetsNoPlayBack) {
    buildEnemyFloor(8);
    ASSERT_FALSE(hiddenEnemies().empty());
    dungeon->RevealHiddenEnemies();
    // The hero dies after the reveal has begun, so this holds only if the hero's state is checked
    // when the pause ends, not when it starts.
    hero->isDeath = true;
    expectPause(false);
}

TEST_F(RevealTest, DuringAnEnemyTurnThePauseLeavesControlToTheTurn) {
    buildEnemyFloor(8);
    dungeon->RevealHiddenEnemies();
    // The enemy turn begins during the pause. The end of the pause must not unblock play, or the
    // player could move in the middle of that turn.
    services->BeginEnemyTurn();
    expectPause(false);
}

// An empty enemy list has no last card to take the pause's length from, so the call must return
// without blocking play.
TEST_F(RevealTest, WithNoEnemyEverRevealedNothingHappens) {
    buildEnemyFloor(0);
    ASSERT_TRUE(dungeon->allEnemies.empty());
    dungeon->RevealHiddenEnemies();
    EXPECT_TRUE(services->isCanMove());
    // Half a second of frames shows that no delayed pause or turn follows, and the board stays
    // face-down.
    host.step(engine, 30);
    EXPECT_TRUE(services->isCanMove());
    for (const Ref<Card>& c : dungeon->allDeckCards)
        EXPECT_FALSE(c->isShow);
}

} // namespace
} // namespace mk::test
