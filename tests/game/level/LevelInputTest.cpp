// The mouse, touch and a gamepad's click drive the same frame loop, and input that arrives while
// play is blocked is treated as the controller's rules say.
#include "LevelFixture.h"
#include "engine/input/InputSystem.h"

namespace mk::test {
namespace {

using LevelInputTest = LevelFixture;

// The two values differ, so the hunger gained tells which card was played: 3 for the first, 4 for
// the second.
RunSetup twoFoods() {
    RunSetup run;
    run.hand = {{CardType::food, 3, 0}, {CardType::food, 4, 0}};
    return run;
}

TEST_F(LevelInputTest, ATouchTapPlaysAHandCardAndATouchDragDiscardsOne) {
    host.handheld = true;
    play(twoFoods());
    const int hunger = hero->curHungry;
    const Vec2 first = onScreen(handCard(0)->object());
    host.touchDown(first);
    // The frame between down and up lets the loop see the finger on the card before it is lifted.
    frames(1);
    host.touchUp(first);
    frames(1);
    EXPECT_EQ(controller->isClickGamepad, 0) << "the loop handled the release";
    seconds(0.7);
    EXPECT_EQ(hero->curHungry, hunger + 3);
    ASSERT_TRUE(stepUntilFree());
    ASSERT_EQ(dungeon->allHandCards.size(), 1u);

    // The first food is gone, so handCard(0) is now the second one, and its place has to be read
    // anew.
    const Vec2 from = onScreen(handCard(0)->object()), to = onScreen(*discardPlace());
    host.touchDown(from);
    frames(1);
    // The finger moves a tenth of the way in each frame, so that the card is carried along; at i =
    // 5 it is halfway.
    for (int i = 1; i <= 10; ++i) {
        host.touchMove({from.x + (to.x - from.x) * float(i) / 10, from.y + (to.y - from.y) * float(i) / 10});
        frames(1);
    }
    host.touchUp(to);
    frames(1);
    ASSERT_TRUE(stepUntilFree());
    EXPECT_TRUE(dungeon->allHandCards.empty());
    EXPECT_EQ(saved(keys::TrovDestroyCard), 1);
}

TEST_F(LevelInputTest, AGamepadClickAtTheMousePointerTapsLikeTheMouse) {
    play(twoFoods());
    const int hunger = hero->curHungry;
    // A gamepad button brings no position of its own, so the mouse pointer has to rest on the card
    // first.
    host.movePointer(onScreen(handCard(0)->object()));
    frames(1);
    host.gamepadButton(GamepadButton::South, true);
    frames(1);
    host.gamepadButton(GamepadButton::South, false);
    frames(1);
    seconds(0.7);
    EXPECT_EQ(hero->curHungry, hunger + 3);
}

TEST_F(LevelInputTest, AMouseReleaseWhilePlayIsBlockedIsLostAndTheDragGoesOn) {
    play(twoFoods());
    Card* card = handCard(0);
    const Vec2 from = onScreen(card->object());
    host.movePointer(from);
    frames(1);
    host.pressPointer(from);
    frames(1);
    // The drag must have begun before play is blocked, or the release would have nothing to drop.
    ASSERT_TRUE(controller->isStartMove);

    services->BlockPlay();
    host.releasePointer(from);
    frames(3);
    services->BoardDealt();
    const Vec2 to{from.x - 200, from.y - 300};
    host.movePointer(to);
    frames(15); // past the tap window: the drop that follows is no tap
    EXPECT_TRUE(controller->isStartMove) << "the release was not seen";
    EXPECT_NEAR(onScreen(card->object()).x, to.x, 2.0f) << "the card follows the pointer";
    EXPECT_NEAR(onScreen(card->object()).y, to.y, 2.0f);

    // The lost release is not made up for later, so a new press is needed before the mouse can
    // release a second time.
    host.pressPointer(to);
    frames(1);
    host.releasePointer(to);
    frames(1);
    EXPECT_FALSE(controller->isStartMove) << "the next release drops it";
    ASSERT_TRUE(stepUntilFree());
    EXPECT_NEAR(card->object().position().x, dungeon->handCards[0]->position().x, 0.01f);
}

TEST_F(LevelInputTest, ATouchReleaseWhilePlayIsBlockedWaitsForTheFirstFreeFrame) {
    host.handheld = true;
    play(twoFoods());
    const Vec2 from = onScreen(handCard(0)->object()), to = onScreen(*discardPlace());
    host.touchDown(from);
    frames(1);
    ASSERT_TRUE(controller->isStartMove);
    host.touchMove(to);
    frames(1);

    services->BlockPlay();
    host.touchUp(to);
    frames(5);
    // The touch release is kept as -1 until a free frame handles it and sets it back to 0. This is
    // where touch differs from the mouse, whose release is gone once the blocked frames have
    // passed.
    EXPECT_EQ(controller->isClickGamepad, -1) << "nothing handles it while play is blocked";
    EXPECT_EQ(dungeon->allHandCards.size(), 2u);
    services->BoardDealt();
    frames(1);
    EXPECT_EQ(controller->isClickGamepad, 0);
    ASSERT_TRUE(stepUntilFree());
    EXPECT_EQ(dungeon->allHandCards.size(), 1u) << "the first free frame dropped it on the discard place";
}

TEST_F(LevelInputTest, AReleaseOverAFaceDownCardOpensItWhereverThePressBegan) {
    play();
    Card* card = nullptr;
    // The last card that fits is kept. Enemies and alarms are passed over, since turning one up
    // does more than open a card, and empty entries in the list are skipped.
    for (const Ref<Card>& c : dungeon->allDeckCards)
        if (c && !c->isShow && c->cardType != CardType::enemy && c->cardType != CardType::trapAlarm)
            card = c.get();
    ASSERT_NE(card, nullptr);
    host.movePointer({960, 40}); // the floor above the board
    frames(1);
    host.pressPointer({960, 40});
    frames(1);
    const Vec2 over = onScreen(card->object());
    host.movePointer(over);
    frames(1);
    host.releasePointer(over);
    frames(1);
    ASSERT_TRUE(stepUntilFree());
    // Some cards are used up by being opened, so one that is already being destroyed counts as
    // opened too.
    EXPECT_TRUE(card->isShow || card->object().isBeingDestroyed());
}

} // namespace
} // namespace mk::test
