// The play controller's start with the level, its input state, the pointer, the information line and
// its two small sequences.
#include "LevelFixture.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"

namespace mk {
namespace {

// The play controller running on its own in a hand-made level.
class MoveByFingerTest : public test::LevelFixture {
  protected:
    MoveByFingerTest() : LevelFixture(test::controllerOnItsOwn()) {}
};

// ---- start-up ----

TEST_F(MoveByFingerTest, TheLevelStartsUnderTheVeilWithPlayBlockedUntilTheDeal) {
    // The saved strength, the boss round count and the frame rate are set before the start, each
    // to a value that differs from what a start without them would show, so the checks below prove
    // that the start reads or replaces them.
    SaveStore::shared().writeInt(keys::VampireBiteCount, 3);
    controller->countMovesBossRound = 7;
    engine.clock().setTargetFrameRate(30);
    begin();

    EXPECT_FALSE(services->isCanMove());
    EXPECT_TRUE(veil->object().activeSelf());
    ASSERT_TRUE(controller->loadingFadeMaterial);
    EXPECT_NE(controller->loadingFadeMaterial, veilMaterial) << "the veil fades its own copy";
    EXPECT_EQ(veil->material, controller->loadingFadeMaterial);
    EXPECT_EQ(controller->loadingFadeMaterial->kind, "dissolve");
    EXPECT_FLOAT_EQ(veilFade(), 0.0f) << "the veil covers the level at once";
    EXPECT_FLOAT_EQ(veilMaterial->getFloat("_FadeAmount"), 0.5f) << "the shared material is left alone";
    EXPECT_TRUE(btnClose->activeSelf());
    EXPECT_TRUE(services->achivements);
    EXPECT_EQ(engine.clock().targetFrameRate(), 60);
    // The start copies the configured count into the running one.
    EXPECT_EQ(controller->curMovesBossRound, 7);
    EXPECT_EQ(biteCount->text, "+3");
    EXPECT_EQ(timesPlayed("miasm"), 0);

    seconds(0.1);
    EXPECT_EQ(timesPlayed("miasm"), 1) << "the veil starts to dissolve after 0.1 s";
    seconds(1.0);
    // The dissolve runs from 0 to 0.85 over 2 s. It began at 0.1 s, so at 1.1 s it is half done,
    // at 0.425. The tolerance of 0.03 is about 0.07 s of fading, room for a few frames of
    // rounding.
    EXPECT_NEAR(veilFade(), 0.85f * 0.5f, 0.03f) << "linear over ten card moves";
    EXPECT_TRUE(veil->object().activeSelf());
    // This passes 2.1 s, where the dissolve ends, by a small margin, so the final value can be
    // compared exactly and the veil has been switched off.
    seconds(1.0 + 0.05);
    EXPECT_FLOAT_EQ(veilFade(), 0.85f);
    EXPECT_FALSE(veil->object().activeSelf());
    EXPECT_FALSE(services->isCanMove()) << "the veil never gives play back: the board deal does";
    seconds(1.0);
    EXPECT_FALSE(services->isCanMove());
}

// One row of the life test. The flag is expected to follow lifeAtStart alone, so the rows that
// matter most are those where the two lives differ.
struct LifeCase {
    const char* name;
    int lifeAtStart;
    int lifeLater; // set after the start
    bool startedWithOne;
};

class StartedWithOneLife : public MoveByFingerTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(StartedWithOneLife, OnlyTheLifeTheFloorStartsWithCounts) {
    const LifeCase& c = GetParam();
    hero->curLife = c.lifeAtStart;
    begin();
    // The life changes right after the start, and the half second gives the controller many frames
    // in which it could wrongly look again. With 5 then 1 the flag must stay false; with 1 then 6
    // it must stay true.
    hero->curLife = c.lifeLater;
    seconds(0.5);
    EXPECT_EQ(controller->startedWithOneLife, c.startedWithOne);
}

// The last argument names each case after its row. GoogleTest accepts only letters, digits and
// underscores there, and the names must differ within the suite.
INSTANTIATE_TEST_SUITE_P(MoveByFinger, StartedWithOneLife,
                         ::testing::Values(LifeCase{"ExactlyOne", 1, 1, true}, LifeCase{"Two", 2, 2, false},
                                           LifeCase{"None", 0, 0, false},
                                           LifeCase{"OneReachedLater", 5, 1, false},
                                           LifeCase{"OneThenHealed", 1, 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveByFingerTest, AWakeControllerWithoutAVeilMaterialStillStarts) {
    auto object = std::make_unique<SceneObject>("Second");
    MoveByFinger& second = object->addComponent<MoveByFinger>();
    // The second controller gets the same references as the fixture's own, then loses its veil
    // material. Both must happen before the spawn, because spawning wakes it.
    wire(second);
    second.materialLoading = nullptr;
    engine.spawn(std::move(object));
    ASSERT_TRUE(second.controls) << "made when it wakes";
    LogCapture log;
    begin();
    // A missing material is reported in the log but does not stop the start: the controller still
    // ends up with a fade material of its own, and the dissolve runs on it to the full 0.85.
    ASSERT_TRUE(second.loadingFadeMaterial);
    EXPECT_TRUE(log.contains("veil has no material"));
    seconds(2.2);
    EXPECT_FLOAT_EQ(second.loadingFadeMaterial->getFloat("_FadeAmount"), 0.85f);
}

// ---- the information line ----

TEST_F(MoveByFingerTest, OnlyAWarningPlaysTheRefusalSoundAndItDoesEveryTime) {
    beginPlay();
    // Drops the sounds of the start, so that the total number of sounds below can be compared with
    // the refusals alone.
    host.clearSounds();
    struct Step {
        bool attention;
        const char* text;
        int refusals; // notSnd played so far
    };
    // The refusal count runs on through the steps. The same warning twice in a row goes from 1 to
    // 2, so an unchanged text does not silence it, while the empty plain line clears the text and
    // leaves the count at 2.
    const Step steps[] = {{false, "A chest", 0},        {false, "A chest", 0}, {true, "Not enough mana", 1},
                          {true, "Not enough mana", 2}, {false, "", 2},        {true, "Full hand", 3}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        controller->ShowInformation(s.attention, s.text);
        EXPECT_EQ(informationLine->text, s.text);
        EXPECT_EQ(informationLine->color, s.attention ? services->attentionColor : services->informColor);
        EXPECT_EQ(timesPlayed("not"), s.refusals);
        EXPECT_EQ(int(host.sounds().size()), s.refusals) << "nothing else plays";
    }
}

TEST_F(MoveByFingerTest, TheBiteCountShowsTheSavedStrength) {
    begin();
    EXPECT_EQ(biteCount->text, "+0") << "missing counts as 0";
    SaveStore::shared().writeInt(keys::VampireBiteCount, 12);
    // The line is not tied to the store: it takes the new strength only when this method is
    // called.
    controller->ShowVampireBiteCount();
    EXPECT_EQ(biteCount->text, "+12");
}

// ---- input ----

TEST_F(MoveByFingerTest, AGamepadReleaseWhilePlayIsBlockedWaitsForTheFirstFreeFrame) {
    beginPlay();
    Card& card = makeCard(CardType::food, {2, 1, 0});
    const Vec2 over = Engine::worldToCanvas({2, 1});
    host.movePointer(over);
    host.step(engine);
    ASSERT_FALSE(controller->raycastResults.empty());
    // Shows first that a free frame does find the card, so that the empty list in the blocked
    // frames below means something.
    EXPECT_EQ(controller->raycastResults.front().object, &card.object()) << "raycast at a free frame";

    services->BlockPlay();
    // Emptied by hand, since a blocked frame does not rebuild the list and the old hit would
    // otherwise remain.
    controller->raycastResults.clear();
    host.gamepadButton(GamepadButton::South, true);
    host.step(engine);
    // The click state is 1 while an action is held, -1 once it is released and 0 when there is
    // none. Unlike a mouse edge it is kept until something handles it.
    EXPECT_EQ(controller->isClickGamepad, 1);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(controller->PressedThisFrame()) << "a held action press reads pressed every frame";
        host.step(engine);
    }
    host.gamepadButton(GamepadButton::South, false);
    for (int frame = 0; frame < 10; ++frame) {
        host.step(engine);
        EXPECT_EQ(controller->isClickGamepad, -1) << "nothing handles it while play is blocked";
        EXPECT_TRUE(controller->ReleasedThisFrame());
        EXPECT_TRUE(controller->raycastResults.empty()) << "a blocked frame does not look under the pointer";
    }

    // Gives play back. The release from ten frames ago is still -1, and this frame also fills the
    // raycast list, so the release and its target are available together.
    services->BoardDealt();
    host.step(engine);
    EXPECT_EQ(controller->isClickGamepad, -1);
    EXPECT_TRUE(controller->ReleasedThisFrame()) << "the first free frame sees the release";
    ASSERT_FALSE(controller->raycastResults.empty());
    EXPECT_EQ(controller->raycastResults.front().object, &card.object())
        << "with what lies under the pointer";
}

TEST_F(MoveByFingerTest, AMouseButtonCountsOnlyInTheFrameItChanges) {
    beginPlay();
    host.pressPointer({500, 500});
    host.step(engine);
    EXPECT_TRUE(controller->PressedThisFrame());
    EXPECT_EQ(controller->isClickGamepad, 0) << "the mouse is not an action click";
    // The button is still down here, but only the frame of the change counts as a press.
    host.step(engine);
    EXPECT_FALSE(controller->PressedThisFrame());

    services->BlockPlay();
    host.releasePointer({500, 500});
    // The first blocked frame takes in the release and the second moves past it, so the edge is
    // already over when play is free again.
    host.step(engine);
    host.step(engine);
    services->BoardDealt();
    host.step(engine);
    EXPECT_FALSE(controller->ReleasedThisFrame()) << "a mouse release during a blocked frame is gone";
    EXPECT_FALSE(controller->PressedThisFrame());
}

TEST_F(MoveByFingerTest, OnAPhoneTheTouchDrivesTheClickAndThePointer) {
    // Set before the start, so that the controller runs as on a phone from its first frame.
    host.handheld = true;
    beginPlay();
    Vec3 before = controller->PointerWorldPosition();
    const Vec2 origin = engine.screenToWorld({0, 0});
    EXPECT_FLOAT_EQ(before.x, origin.x) << "before the first touch the pointer is at (0, 0)";
    EXPECT_FLOAT_EQ(before.y, origin.y);
    EXPECT_FLOAT_EQ(before.z, 0.1f);

    host.movePointer({300, 300});
    // A mouse press at another place than the later touch: it must neither count as a press nor
    // set the touch position.
    host.pressPointer({300, 300});
    host.step(engine);
    EXPECT_FALSE(controller->PressedThisFrame()) << "a phone has no mouse button";

    const Vec2 touch = Engine::worldToCanvas({2, 1});
    host.touchDown(touch);
    host.step(engine);
    EXPECT_EQ(controller->touchScreenPosition, touch);
    EXPECT_EQ(controller->isClickGamepad, 1);
    EXPECT_TRUE(controller->PressedThisFrame());
    // The touch was placed by converting world (2, 1) to the canvas, so converting back must give
    // the same point, within rounding. The depth is a fixed 0.1.
    const Vec3 world = controller->PointerWorldPosition();
    EXPECT_NEAR(world.x, 2, 1e-4);
    EXPECT_NEAR(world.y, 1, 1e-4);
    EXPECT_FLOAT_EQ(world.z, 0.1f);

    host.touchUp(touch);
    host.step(engine);
    EXPECT_EQ(controller->isClickGamepad, -1);
    EXPECT_TRUE(controller->ReleasedThisFrame());
}

TEST_F(MoveByFingerTest, TheRaycastFindsTheTopmostFirstAtThePointer) {
    beginPlay();
    Card& lower = makeCard(CardType::food, {0, 0, 0});
    Card& upper = makeCard(CardType::gold, {0.3f, 0, 0}); // a later sibling: drawn on top
    host.step(engine);
    // At x 0.2 the pointer lies over both cards, whose centres are at 0 and 0.3, so the order of
    // the hits is decided by drawing order and not by which card is hit.
    host.movePointer(Engine::worldToCanvas({0.2f, 0}));
    host.step(engine);
    ASSERT_EQ(controller->raycastResults.size(), 2u);
    EXPECT_EQ(controller->raycastResults[0].object, &upper.object());
    EXPECT_EQ(controller->raycastResults[1].object, &lower.object());
    EXPECT_EQ(controller->raycastResults[0].tag(), "Card");
    EXPECT_EQ(controller->pointerData, Engine::worldToCanvas({0.2f, 0}));

    // A point with no card under it. The two hits from before must not linger.
    host.movePointer({5, 5});
    host.step(engine);
    EXPECT_TRUE(controller->raycastResults.empty()) << "the list is rebuilt at each raycast";
}

TEST_F(MoveByFingerTest, EachDisableAndEnableSwitchesTheInputActions) {
    beginPlay();
    controller->object().setActive(false);
    host.gamepadButton(GamepadButton::South, true);
    host.step(engine);
    EXPECT_EQ(controller->isClickGamepad, 0) << "the action maps are off while the controller is";
    // Released while the controller is still off, so no held button is carried into the enabled
    // part. The press that follows uses another button, which must count as an action click as
    // well.
    host.gamepadButton(GamepadButton::South, false);
    host.step(engine);
    controller->object().setActive(true);
    host.gamepadButton(GamepadButton::RightShoulder, true);
    host.step(engine);
    EXPECT_EQ(controller->isClickGamepad, 1);
}

// ---- small sequences ----

TEST_F(MoveByFingerTest, TheTapWindowCountsFromTheLatestPress) {
    beginPlay();
    controller->clickRoutine = controller->startRoutine(controller->Click());
    EXPECT_TRUE(controller->isQuickTap);
    seconds(0.15);
    // The earlier routine has to be stopped before a new one starts. Left running, it would reach
    // its end before the check at 0.30 s and clear the flag in the middle of the second window.
    controller->stopRoutine(controller->clickRoutine);
    controller->clickRoutine = controller->startRoutine(controller->Click());
    seconds(0.15);
    EXPECT_TRUE(controller->isQuickTap) << "0.3 s after the first press, 0.15 s after the second";
    seconds(0.1);
    EXPECT_FALSE(controller->isQuickTap);
}

// One row of the move test: what holds when the move starts, and whether play is free once it has
// ended.
struct MoveCase {
    const char* name;
    bool heroDead;
    bool enemyTurn;
    bool freeAfter;
};

class MoveGivesPlayBack : public MoveByFingerTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveGivesPlayBack, UnlessTheHeroIsDeadOrAnEnemyTurnRuns) {
    const MoveCase& c = GetParam();
    beginPlay();
    Card& card = makeCard(CardType::food, {0, 0, 0});
    host.step(engine);
    // The card is enlarged first and given time to reach that size, so that a scale of 1 at the
    // end can only come from the move.
    card.SetHoverScale(1.1f);
    seconds(0.2);
    hero->isDeath = c.heroDead;
    // Begun before the move. The end of the move must not cut this block short.
    if (c.enemyTurn) services->BeginEnemyTurn();

    controller->startRoutine(controller->Move(&card.object(), {1, 2, 0}, {0, 0, 30}));
    // No frame has passed since the routine was started, so play is blocked in its first stretch,
    // before any waiting.
    EXPECT_FALSE(services->isCanMove());
    // Looks 0.05 s before the end of the move and then 0.05 s after it, which pins the moment play
    // comes back to the move's own length.
    seconds(services->timeMove - 0.05);
    EXPECT_FALSE(services->isCanMove());
    seconds(0.1);
    EXPECT_EQ(services->isCanMove(), c.freeAfter);
    // The card arrives, turned and at normal size, in all three cases. A dead hero or an enemy
    // turn withholds only the return of play.
    EXPECT_NEAR(card.object().position().x, 1, 1e-4);
    EXPECT_NEAR(card.object().position().y, 2, 1e-4);
    EXPECT_NEAR(card.object().rotation().z, 30, 1e-3);
    EXPECT_NEAR(card.child->localScale.x, 1, 1e-4) << "the hover scale is reset";
}

INSTANTIATE_TEST_SUITE_P(MoveByFinger, MoveGivesPlayBack,
                         ::testing::Values(MoveCase{"Free", false, false, true},
                                           MoveCase{"HeroDead", true, false, false},
                                           MoveCase{"EnemyTurn", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveByFingerTest, TheShownEnemiesAreTheFaceUpOnesInDealingOrder) {
    beginPlay();
    Card& first = makeFoe(CardType::enemy, EnemyType::none, 3, 1);
    Card& hidden = makeFoe(CardType::enemy, EnemyType::none, 3, 1);
    Card& boss = makeFoe(CardType::boss, EnemyType::bossCyclop, 9, 2);
    Card& last = makeFoe(CardType::enemy, EnemyType::none, 3, 1);
    host.step(engine);
    // Set after the first frame. The boss is not touched here, so its place in the result comes
    // from its own start, and the hidden enemy is skipped without disturbing the order of the
    // others.
    first.isShow = last.isShow = true;
    const std::vector<Ref<Card>> shown = controller->GetShownEnemies();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].get(), &first);
    EXPECT_EQ(shown[1].get(), &boss) << "a boss is face-up from the start";
    EXPECT_EQ(shown[2].get(), &last);
    EXPECT_FALSE(hidden.isShow);
}

} // namespace
} // namespace mk
