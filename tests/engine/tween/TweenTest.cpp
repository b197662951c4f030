/*
 * Steps a headless host frame by frame and checks what the tweens have written to their targets at
 * chosen frames. A test makes tweens on objects owned by the engine, advances by whole frames of
 * 1/60 s and compares values part of the way and at the end, so durations are chosen to come out
 * as whole numbers of frames. Values on the way are compared with a small tolerance, while a
 * tweened local value has to end exactly on what was asked for. Easing curves, shake paths and
 * punch offsets are also checked on their own, without an engine, and the last test advances a
 * runner by hand.
 */
#include "backends/headless/HeadlessHost.h"
#include "engine/scene/Engine.h"
#include "engine/tween/ShakePath.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace mk;

namespace {
// The engine is built from the host, so the host must stay declared before it. The engine takes
// ownership of whatever is spawned; the raw pointers are only borrowed and must not be used once
// the object is destroyed.
struct TweenTest : ::testing::Test {
    HeadlessHost host;
    Engine engine{host};
    SceneObject* object = nullptr;
    void SetUp() override { object = engine.spawn(std::make_unique<SceneObject>("mover")); }
    // One step is 1/60 s: 30 frames are 0.5 s and 6 frames are 0.1 s. The frame counts in the
    // tests rest on this.
    void frames(int n) { host.step(engine, n); }
    SceneObject* spawn(const std::string& name) { return engine.spawn(std::make_unique<SceneObject>(name)); }
};

// Runs a routine-free frame loop and records a value after every frame.
template <class F> std::vector<Vec3> record(HeadlessHost& host, Engine& engine, int n, F read) {
    std::vector<Vec3> out;
    for (int i = 0; i < n; ++i) {
        // The step comes before the read, so the first entry is the value after one frame and the
        // starting value is not in the list.
        host.step(engine);
        out.push_back(read());
    }
    return out;
}

// The tolerance applies to each axis by itself, not to the distance between the points. An eps of
// 0 asks for equal values.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

// ---- timing and easing ---------------------------------------------------------------------

struct EaseCase {
    Ease ease;
    // Share of the distance covered when half the time has passed, not the value itself: 0.75 on a
    // move from 2 to 6 means x = 5.
    float atHalf;
};

// TweenTest already brings in ::testing::Test, so only the parameter interface is added. Each case
// gets a fresh engine and object.
class EaseAtHalfTime : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseAtHalfTime, ValueIsStartPlusDistanceTimesEasedProgress) {
    object->localPosition = {2, 7, 0};
    tweenLocalMoveX(*object, 6, 1.0f).setEase(GetParam().ease);
    frames(30); // 0.5 s
    EXPECT_NEAR(object->localPosition.x, 2 + 4 * GetParam().atHalf, 1e-4f);
    EXPECT_EQ(object->localPosition.y, 7); // one-axis move leaves the others alone
}

// The expected shares follow from the curves at t = 0.5: InQuad is 0.5 squared = 0.25, OutQuad is
// 1 - 0.25 = 0.75 and OutCubic is 1 - 0.125 = 0.875. InOutQuad is symmetric, so it agrees with
// Linear here and this test cannot tell those two apart.
INSTANTIATE_TEST_SUITE_P(Curves, EaseAtHalfTime,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::OutQuad, 0.75f},
                                           EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::InOutQuad, 0.5f},
                                           EaseCase{Ease::OutCubic, 0.875f}));

TEST(EaseCurve, EveryCurveRunsFromZeroToOneAndOutBackOvershoots) {
    for (Ease e :
         {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::OutBack}) {
        // Exact on purpose: a curve that only came close to 0 or 1 would start or finish a tween
        // slightly off its value.
        EXPECT_EQ(evaluateEase(e, 0), 0);
        EXPECT_EQ(evaluateEase(e, 1), 1);
    }
    // Progress may exceed 1 on the way, so code that uses an eased value must not assume it stays
    // between 0 and 1.
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.7f), 1.0f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    // No setEase here. After half the time OutQuad gives 8 * 0.75 = 6, where a linear tween would
    // be at 4.
    tweenMove(*object, {8, 0, 0}, 1.0f);
    frames(30);
    EXPECT_NEAR(object->position().x, 6, 1e-4f);
}

TEST_F(TweenTest, CompletesOnceInTheFrameItsDurationIsReachedWithTheExactEndValue) {
    int completions = 0;
    float seenAtCompletion = 0;
    Tween t = tweenLocalMove(*object, {1.3f, -0.7f, 0.1f}, 0.5f).onComplete([&] {
        ++completions;
        seenAtCompletion = object->localPosition.x;
    });
    // One frame short of the end: 29 of the 30 frames that make 0.5 s.
    frames(29);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(t.isActive());
    EXPECT_NE(object->localPosition.x, 1.3f);
    frames(1); // 30 frames = 0.5 s
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(seenAtCompletion, 1.3f); // the end value is applied before the callback
    EXPECT_EQ(object->localPosition, (Vec3{1.3f, -0.7f, 0.1f}));
    EXPECT_FALSE(t.isActive());
    // Running on shows that the callback is not repeated and that the runner no longer counts the
    // finished tween.
    frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, TweenMadeDuringAFrameCompletesInTheFrameAWaitOfTheSameLengthEnds) {
    // Started from an update: the tween's time, like the wait's, runs from that frame on.
    struct Mover : Component {
        std::vector<std::string> log;
        // update() runs every frame; without this flag each frame would start another routine and
        // another tween, and the log would hold more than one pair.
        bool begun = false;
        void update() override {
            if (!begun) startRoutine(run());
            begun = true;
        }
        // Starts the tween and the wait in the same frame with the same length, so both are due in
        // the same later frame. The log belongs to the component and not to the routine, because
        // the tween writes to it after the routine has logged its own end.
        Routine run() {
            const Clock& clock = Engine::current().clock();
            tweenScale(object(), 2.0f, 0.2f).onComplete([this, &clock] {
                log.push_back("tween@" + std::to_string(clock.frameCount()));
            });
            co_await Wait(0.2f);
            log.push_back("wait@" + std::to_string(clock.frameCount()));
        }
    };
    auto& mover = object->addComponent<Mover>(); // updates from frame 1 on
    frames(12);
    EXPECT_TRUE(mover.log.empty());
    frames(1); // 12 frames after frame 1 = 0.2 s
    // Both update and routine begin in frame 1, and 0.2 s is 12 frames, hence 13. Comparing the
    // whole list checks the frame numbers and the order within the frame at once.
    EXPECT_EQ(mover.log, (std::vector<std::string>{"wait@13", "tween@13"})); // routines go before tweens
}

TEST_F(TweenTest, DelayWaitsThenStartsFromTheValueAtThatMoment) {
    object->localPosition = {0, 0, 0};
    int completions = 0;
    tweenLocalMoveY(*object, 10, 0.5f).setEase(Ease::Linear).setDelay(0.25f).onComplete([&] {
        ++completions;
    });
    frames(6);
    // Tells the two possible starting points apart: captured after the delay, the tween runs from
    // 4 and is at 7 halfway; captured when it was made, it would run from 0 and be at 5.
    object->localPosition.y = 4; // moved while the tween waits
    frames(9);                   // 0.25 s: starts now, from 4
    EXPECT_NEAR(object->localPosition.y, 4, 1e-4f);
    frames(15); // a quarter second of tween time: halfway
    EXPECT_NEAR(object->localPosition.y, 7, 1e-4f);
    // Now 44 of the 45 frames that delay and duration take together (15 + 30), so the completion
    // must still be outstanding.
    frames(14);
    EXPECT_EQ(completions, 0);
    frames(1); // 0.25 + 0.5 s
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(object->localPosition.y, 10);
}

TEST_F(TweenTest, ChainedMoveStartsWhereTheFirstEnded) {
    object->setPosition({0, 0, 0});
    // The second tween is made while the runner is completing the first, so the runner has to cope
    // with a tween being added in the middle of its own pass.
    tweenMove(*object, {1, 0, 0}, 0.1f).onComplete([&] {
        tweenMove(*object, {1, 3, 0}, 0.1f).setEase(Ease::Linear);
    });
    frames(6); // the first ends
    expectNear(object->position(), {1, 0, 0});
    // The new tween gets no time in the frame that made it: three of its six frames give 1.5. Had
    // it also been advanced in the frame of the callback, it would already be at 2.
    frames(3); // the second is halfway, from (1, 0) and not from the origin
    expectNear(object->position(), {1, 1.5f, 0});
    frames(3);
    expectNear(object->position(), {1, 3, 0}, 0);
}

TEST_F(TweenTest, LaterTweenOfTheSameValueWinsWhileBothRun) {
    // Pulse: up to 1.5 in 0.2 s; after 0.1 s back to 1 in 0.2 s while the first still runs.
    tweenScale(*object, 1.5f, 0.2f).setEase(Ease::Linear);
    // Its start is read when the delay ends, at frame 6, where the first tween has reached 1.25.
    // From then on both write the scale in every frame, and the one made later has the last word.
    tweenScale(*object, 1.0f, 0.2f).setEase(Ease::Linear).setDelay(0.1f);
    frames(6);
    EXPECT_NEAR(object->localScale.x, 1.25f, 1e-4f);
    frames(6); // the first completes at 1.5, the second is halfway back from 1.25 and wins
    EXPECT_NEAR(object->localScale.x, 1.125f, 1e-4f);
    // Frame 18 is 0.1 + 0.2 s, the end of the second tween. The first ended at frame 12 and no
    // longer writes.
    frames(6);
    EXPECT_EQ(object->localScale, (Vec3{1, 1, 1}));
}

// ---- life, kill ----------------------------------------------------------------------------

TEST_F(TweenTest, DestroyedTargetDropsItsTweensWithoutCallbacks) {
    auto& image = object->addComponent<Image>();
    auto material = std::make_shared<Material>();
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    Tween move = tweenMove(*object, {5, 5, 0}, 0.5f).onComplete(count).onUpdate(count);
    tweenAlpha(image, 0, 0.5f).onComplete(count);
    // A material is no scene object and a plain delay has no target at all, so the anchor is what
    // ties these two to the object's life.
    tweenMaterialFloat(material, "_FadeAmount", 1, 0.5f, object->anchor()).onComplete(count);
    tweenDelay(0.5f, count, object->anchor());
    SceneObject* other = spawn("other");
    tweenLocalMoveX(*other, 3, 0.5f);
    frames(10);
    engine.destroy(object);
    frames(1); // destroyed at the end of this frame
    // The object still lives through the frame in which destroy() was called, so onUpdate may have
    // counted until then. Resetting here leaves only calls made after the destruction.
    callbacks = 0;
    float fadeLeft = material->getFloat("_FadeAmount");
    // Long enough to pass the 30 frames of every tween above, so a tween that had survived would
    // have called back by now.
    frames(40);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(move.isActive());
    EXPECT_EQ(material->getFloat("_FadeAmount"), fadeLeft);
    EXPECT_EQ(other->localPosition.x, 3); // other objects' tweens run on
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    SceneObject* second = spawn("second");
    int firstDone = 0, secondDone = 0;
    Tween a = tweenLocalMoveX(*object, 10, 1.0f).setEase(Ease::Linear).onComplete([&] { ++firstDone; });
    Tween b = tweenLocalMoveX(*second, 10, 1.0f).setEase(Ease::Linear).onComplete([&] { ++secondDone; });
    // A quarter of the 60 frames: a linear move from 0 to 10 stands at 2.5.
    frames(15);
    a.kill();
    // Works at once: the end value is checked below before another frame has run. The plain kill
    // above leaves the value where it was and never calls onComplete.
    b.kill(true);
    EXPECT_NEAR(object->localPosition.x, 2.5f, 1e-4f);
    EXPECT_EQ(second->localPosition.x, 10);
    frames(60);
    EXPECT_NEAR(object->localPosition.x, 2.5f, 1e-4f);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(b.isActive());
    b.kill(true); // a handle to a finished tween does nothing
    EXPECT_EQ(secondDone, 1);
}

TEST_F(TweenTest, KillBeforeStartWithCompleteStillCapturesAndFinishes) {
    object->localScale = {2, 2, 2};
    int done = 0;
    Tween t = tweenScale(*object, 3.0f, 1.0f).setDelay(1.0f).onComplete([&] { ++done; });
    frames(5);
    // Only 5 of the 60 frames of delay have passed, so the tween has not yet read its starting
    // value. Killing with completion must do that first, then write the end and call back once,
    // all without another frame.
    t.kill(true);
    EXPECT_EQ(object->localScale, (Vec3{3, 3, 3}));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillTweensOfAnObjectLeavesOtherObjectsAlone) {
    SceneObject* other = spawn("other");
    float floatValue = 0;
    int done = 0;
    tweenMove(*object, {4, 0, 0}, 1.0f).onComplete([&] { ++done; });
    tweenLocalRotate(*object, {0, 0, 90}, 1.0f);
    // The setter could write anywhere, so the object's anchor is passed in; through it
    // killTweensOf finds this tween along with the move and the rotation.
    tweenFloat(
        0, 1, 1.0f, [&](float v) { floatValue = v; }, object->anchor());
    tweenMove(*other, {4, 0, 0}, 1.0f);
    frames(10);
    Vec3 heldAt = object->position();
    killTweensOf(*object);
    float floatHeld = floatValue;
    // With the 10 frames before, 70 in all: more than the 60 each tween needs, so the other
    // object's move has arrived while the killed ones would have shown any further change.
    frames(60);
    EXPECT_EQ(object->position(), heldAt);
    EXPECT_EQ(floatValue, floatHeld);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(other->position(), (Vec3{4, 0, 0}));
}

TEST_F(TweenTest, KillCompleteFromACallbackThatChainsOnTheSameObjectEnds) {
    // Each completion starts a new tween on the object; killing with completion must not loop.
    int chained = 0;
    // Held in a std::function so that the callback can hand itself to the next tween. It captures
    // itself by reference and so must outlive every tween that may still call it.
    std::function<void()> again = [&] {
        ++chained;
        tweenLocalMoveX(*object, float(chained), 1.0f).onComplete(again);
    };
    tweenLocalMoveX(*object, 0, 1.0f).onComplete(again);
    frames(2);
    // Covers only the tweens that exist at the time of the call. The first one completes and its
    // callback makes a second; that one is left running, which gives one call and one active
    // tween.
    killTweensOf(*object, true);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(engine.tweens().activeCount(), 1u); // the one made by the callback runs on
}

// ---- rotation ------------------------------------------------------------------------------

struct TurnCase {
    // expectedTurn is signed and in degrees: 350 to 10 is +20, not -340.
    float from, to, expectedTurn;
};

class ShortestTurn : public TweenTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(ShortestTurn, EachAxisTakesTheShortWayAndEndsOnTheTarget) {
    const TurnCase c = GetParam();
    EXPECT_NEAR(shortestAngleDelta(c.from, c.to), c.expectedTurn, 1e-4f);
    object->localRotation = {c.from, 0, c.from};
    tweenLocalRotate(*object, {c.to, 0, c.to}, 1.0f).setEase(Ease::Linear);
    frames(30);
    // On the way the angle is not wrapped: 350 to 10 passes 360, and 720 to 30 passes 735.
    EXPECT_NEAR(object->localRotation.z, c.from + c.expectedTurn / 2, 1e-3f);
    EXPECT_NEAR(object->localRotation.x, c.from + c.expectedTurn / 2, 1e-3f);
    frames(30);
    // Arrives on the angle as it was given: the turn from 350 ends at 10, not at 370.
    EXPECT_EQ(object->localRotation, (Vec3{c.to, 0, c.to}));
}

// Covers crossing zero both ways, negative angles, a start two whole turns up (720 counts as 0, so
// 30 remain) and the tie at 180, which is settled as a positive turn.
INSTANTIATE_TEST_SUITE_P(Angles, ShortestTurn,
                         ::testing::Values(TurnCase{350, 10, 20}, TurnCase{10, 350, -20},
                                           TurnCase{0, -90, -90}, TurnCase{-170, 170, -20},
                                           TurnCase{720, 30, 30}, TurnCase{0, 180, 180}));

TEST_F(TweenTest, WorldMoveAndRotateOfAChildReachTheirWorldTargets) {
    // A canvas-like parent: scaled to pixels and turned.
    SceneObject* parent = spawn("parent");
    parent->localScale = {1 / Engine::kPixelsPerUnit, 1 / Engine::kPixelsPerUnit, 1};
    parent->localRotation = {0, 0, 40};
    SceneObject* child = engine.spawn(std::make_unique<SceneObject>("child"), parent);
    child->localPosition = {100, 50, 0};
    // The target is in world units although the child's local position is in the parent's scaled
    // and turned space, so each write has to be converted back through the parent.
    tweenMove(*child, {1, -2, 0}, 0.5f);
    tweenRotate(*child, {0, 0, 10}, 0.5f);
    frames(30);
    expectNear(child->position(), {1, -2, 0});
    EXPECT_NEAR(child->rotation().z, 10, 1e-4f);
    // Local is world less parent: 10 - 40 = -30.
    EXPECT_NEAR(child->localRotation.z, -30, 1e-4f);
}

// ---- shake and punch -----------------------------------------------------------------------

struct ShakeCase {
    // A limit for each axis, and its sign may be negative; the bounds below therefore use the
    // absolute value.
    Vec3 strength;
    int vibrato;
    float randomness;
    bool fadeOut;
};

class ShakePosition : public TweenTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ShakePosition, StaysWithinStrengthMovesAndReturnsExactlyToStart) {
    const ShakeCase c = GetParam();
    const Vec3 start{3, -2, 0.5f};
    object->localPosition = start;
    int done = 0;
    tweenShakePosition(*object, 0.5f, c.strength, c.vibrato, c.randomness, c.fadeOut).onComplete([&] {
        ++done;
    });
    // 29 frames of the 30, so each recorded value is from before the end and the return to the
    // start is checked separately.
    auto path = record(host, engine, 29, [&] { return object->localPosition; });
    float largest = 0;
    for (const Vec3& p : path) {
        Vec3 d = p - start;
        EXPECT_LE(std::abs(d.x), std::abs(c.strength.x) + 1e-4f);
        EXPECT_LE(std::abs(d.y), std::abs(c.strength.y) + 1e-4f);
        EXPECT_LE(std::abs(d.z), std::abs(c.strength.z) + 1e-4f);
        largest = std::max(largest, d.length());
    }
    // The bounds above would also hold for an object that never moved; this asks for at least one
    // swing beyond a fifth of the strength.
    EXPECT_GT(largest, 0.2f * c.strength.length()); // it does shake
    frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(object->localPosition, start);
}

// Mixes fading and steady shakes, a single axis, uneven and negative strengths, and randomness
// from none to 180.
INSTANTIATE_TEST_SUITE_P(Settings, ShakePosition,
                         ::testing::Values(ShakeCase{{1, 1, 1}, 10, 90, true},
                                           ShakeCase{{10, 4, 0}, 30, 0, false},
                                           ShakeCase{{0, 2, 0}, 20, 180, true},
                                           ShakeCase{{-3, 3, 0}, 10, 45, false}));

TEST_F(TweenTest, RotationShakeWithOneStrengthTurnsOnlyAboutTheAxisFacingTheViewer) {
    // A start other than zero shows that the shake is added to the rotation found there, and that
    // it comes back to 2.5 and not to 0.
    object->localRotation = {0, 0, 2.5f};
    tweenShakeRotation(*object, 0.2f, 30.0f, 30, 90, true);
    auto path = record(host, engine, 11, [&] { return object->localRotation; });
    float largest = 0;
    for (const Vec3& r : path) {
        EXPECT_EQ(r.x, 0);
        EXPECT_EQ(r.y, 0);
        EXPECT_LE(std::abs(r.z - 2.5f), 30 + 1e-4f);
        largest = std::max(largest, std::abs(r.z - 2.5f));
    }
    EXPECT_GT(largest, 3.0f);
    frames(1);
    EXPECT_EQ(object->localRotation, (Vec3{0, 0, 2.5f}));
}

TEST(ShakePathShape, SameSeedSamePathAndFadeOutShrinksTheSwings) {
    // The last argument is the seed; a and b agree in everything, while c differs from them only
    // in the seed.
    ShakePath a(1.0f, {5, 5, 0}, 10, 90, true, 1234), b(1.0f, {5, 5, 0}, 10, 90, true, 1234);
    ShakePath c(1.0f, {5, 5, 0}, 10, 90, true, 99);
    EXPECT_EQ(a.points(), b.points());
    EXPECT_NE(a.points(), c.points());
    ASSERT_EQ(a.points().size(), 12u); // start, 10 turning points, end
    EXPECT_EQ(a.points().front(), Vec3{});
    // The path holds offsets from the start, so a last point of zero is what brings the object
    // back.
    EXPECT_EQ(a.points().back(), Vec3{});
    // The swing is 5 long in whatever direction it goes; 5 on both axes at once would have given
    // about 7.07.
    EXPECT_NEAR(a.points()[1].length(), 5, 1e-3f); // equal strengths: the first swing is full
    EXPECT_LT(a.points()[10].length(), 1.0f);      // and the last a tenth of it
}

TEST(ShakePathShape, NoRandomnessSwingsStraightBackAndForth) {
    ShakePath p(0.5f, {2, 1, 0}, 10, 0, false, 7);
    const auto& pts = p.points();
    // Each turning point must mirror the one before it. The loop starts at 2 and stops before the
    // last point because the first and last points are the zero offsets at either end and mirror
    // nothing.
    for (std::size_t i = 2; i + 1 < pts.size(); ++i) {
        EXPECT_NEAR(pts[i].x, -pts[i - 1].x, 1e-4f);
        EXPECT_NEAR(pts[i].y, -pts[i - 1].y, 1e-4f);
    }
}

TEST_F(TweenTest, PunchScaleSwingsOutPastStartAndBackToItExactly) {
    object->localScale = {1, 1, 1};
    int done = 0;
    tweenPunchScale(*object, {1.1f, 1.1f, 1.1f}, 0.3f, 10, 1).onComplete([&] { ++done; });
    auto path = record(host, engine, 17, [&] { return object->localScale; });
    // The starting values lie outside the expected range of the scale, so the first recorded frame
    // replaces both.
    float high = 0, low = 10;
    for (const Vec3& s : path) {
        EXPECT_EQ(s.x, s.y);
        high = std::max(high, s.x);
        low = std::min(low, s.x);
        // The start of 1 plus the punch of 1.1 is the furthest the scale may go.
        EXPECT_LE(s.x, 2.1f + 1e-4f);
    }
    EXPECT_GT(high, 1.9f); // out by nearly the whole punch
    EXPECT_LT(low, 0.8f);  // back past the start (full elasticity)
    EXPECT_EQ(done, 0);
    frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(object->localScale, (Vec3{1, 1, 1}));
}

TEST(PunchShape, NoElasticityNeverGoesBackPastTheStart) {
    for (int i = 0; i <= 100; ++i) {
        // Elasticity 0 keeps the offset on the side of the punch, between 0 and 2. With a duration
        // of 1 the last argument reads the same as seconds or as progress.
        Vec3 o = punchOffset({0, 2, 0}, 1.0f, 10, 0, float(i) / 100);
        EXPECT_GE(o.y, 0);
        EXPECT_LE(o.y, 2 + 1e-5f);
    }
    EXPECT_NEAR(punchOffset({0, 2, 0}, 1.0f, 10, 0, 0.05f).y, 2, 1e-5f); // the first peak is the punch
}

// ---- colours, materials, floats, delays ----------------------------------------------------

TEST_F(TweenTest, AlphaTweenChangesOnlyAlphaAndColourTweenAllChannels) {
    auto& image = object->addComponent<Image>();
    image.color = {0.2f, 0.4f, 0.6f, 1};
    auto& text = spawn("label")->addComponent<Text>();
    text.color = {1, 1, 1, 1};
    // 1 down to 0.2 over 24 frames, so 0.6 after 12. The other channels are compared exactly
    // because an alpha tween must not write them at all.
    tweenAlpha(image, 0.2f, 0.4f).setEase(Ease::Linear);
    tweenColor(text, {0, 0.5f, 1, 0}, 0.4f).setEase(Ease::Linear);
    frames(12);
    EXPECT_NEAR(image.color.a, 0.6f, 1e-4f);
    EXPECT_EQ(image.color.r, 0.2f);
    EXPECT_EQ(image.color.b, 0.6f);
    EXPECT_NEAR(text.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(text.color.g, 0.75f, 1e-4f);
    EXPECT_NEAR(text.color.a, 0.5f, 1e-4f);
    frames(12);
    EXPECT_EQ(image.color, (Color{0.2f, 0.4f, 0.6f, 0.2f}));
    EXPECT_EQ(text.color, (Color{0, 0.5f, 1, 0}));
}

TEST_F(TweenTest, MaterialFloatTweensFromItsValueWhenStarted) {
    auto veil = std::make_shared<Material>("dissolve");
    veil->setFloat("_FadeAmount", 0.3f);
    int done = 0;
    tweenMaterialFloat(veil, "_FadeAmount", 0, 1.25f, object->anchor()).setEase(Ease::Linear).onComplete([&] {
        ++done;
    });
    veil->setFloat("_FadeAmount", 0.85f); // set at once after making the tween, before it starts
    frames(15);                           // 0.25 s of 1.25 s
    // Four fifths of the way remain, and 0.85 * 0.8 = 0.68. A start captured when the tween was
    // made would give 0.3 * 0.8 = 0.24.
    EXPECT_NEAR(veil->getFloat("_FadeAmount"), 0.85f * 0.8f, 1e-4f);
    frames(60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(veil->getFloat("_FadeAmount"), 0);
    // No material means no tween: the caller gets a handle that is simply not active and may still
    // be asked.
    EXPECT_FALSE(tweenMaterialFloat(nullptr, "_FadeAmount", 1, 1).isActive());
}

TEST_F(TweenTest, FloatTweenEndsOnExactlyItsEndAndDelayCallsOnceWhenItsTimeIsUp) {
    std::vector<float> values;
    tweenFloat(10, 20, 0.1f, [&](float v) { values.push_back(v); }).setEase(Ease::Linear);
    int called = 0;
    std::uint64_t calledOnFrame = 0;
    tweenDelay(0.25f, [&] {
        ++called;
        calledOnFrame = engine.clock().frameCount();
    });
    frames(30);
    // One call per frame for 0.1 s and none for the starting value, so the first entry is already
    // past 10, the third is the halfway 15 and the sixth is the end.
    ASSERT_EQ(values.size(), 6u);
    EXPECT_NEAR(values[2], 15, 1e-4f);
    EXPECT_EQ(values.back(), 20);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(calledOnFrame, 15u);
}

// ---- a runner of its own -------------------------------------------------------------------

TEST(TweenRunnerAlone, DrivesTweensWithoutAnEngineAndDropsDeadTargets) {
    // The tween functions are not told which runner to use, yet their tweens are counted here. It
    // therefore has to exist before the first tween is made.
    TweenRunner runner;
    SceneObject a("a"), b("b");
    int done = 0;
    tweenLocalMoveX(a, 1, 0.5f).setEase(Ease::Linear).onComplete([&] { ++done; });
    Tween gone = tweenLocalMoveX(b, 1, 0.5f).onComplete([&] { ++done; });
    EXPECT_EQ(runner.activeCount(), 2u);
    for (int i = 0; i < 15; ++i)
        runner.advance(1 / 60.0f);
    EXPECT_NEAR(a.localPosition.x, 0.5f, 1e-4f);
    b.anchor()->alive = false; // as destruction does
    // The handle notices the dead target at once, before the runner is advanced again.
    EXPECT_FALSE(gone.isActive());
    for (int i = 0; i < 15; ++i)
        runner.advance(1 / 60.0f);
    // Steps of 1/60 as a float need not add up to exactly 0.5, yet the tween must have finished
    // after the thirtieth.
    EXPECT_EQ(a.localPosition.x, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(runner.activeCount(), 0u);
}
