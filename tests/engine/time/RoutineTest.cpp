/*
 * Checks coroutine routines that belong to a component and are resumed by the engine, one frame
 * per host step of 1/60 s. Starting a routine runs it at once up to its first suspension; after
 * that it moves on only when a step finds its wait fulfilled. It ends by returning, by being
 * stopped, or with its owner's object being deactivated or destroyed. The routines write frame
 * numbers or ticks into variables of the test, which makes the exact frame of each resumption
 * visible.
 */
#include "backends/headless/HeadlessHost.h"
#include "engine/scene/Engine.h"
#include <gtest/gtest.h>
#include <vector>

using namespace mk;

namespace {
struct Owner : Component {};

struct RoutineTest : ::testing::Test {
    // The engine is built on the host, so the host has to be declared before it and is destroyed
    // after it.
    HeadlessHost host;
    Engine engine{host};
    SceneObject* object = nullptr;
    Owner* owner = nullptr;
    std::vector<std::string> log;
    // Ownership of the object moves into the engine. The component pointer is taken before the
    // move and stays valid, because the object itself remains where it is on the heap.
    void SetUp() override {
        auto o = std::make_unique<SceneObject>("owner");
        owner = &o->addComponent<Owner>();
        object = engine.spawn(std::move(o));
    }
    std::uint64_t frame() { return engine.clock().frameCount(); }
};

Routine waitThenMark(std::vector<std::string>& log, float seconds, const Clock& clock) {
    log.push_back("begin@" + std::to_string(clock.frameCount()));
    co_await Wait(seconds);
    log.push_back("end@" + std::to_string(clock.frameCount()));
}

// Suspends twice, so it ends two frames after it began.
Routine child(std::vector<std::string>& log) {
    log.push_back("child begins");
    co_await NextFrame();
    co_await NextFrame();
    log.push_back("child ends");
}

Routine parent(std::vector<std::string>& log, const Clock& clock) {
    log.push_back("parent begins");
    co_await child(log);
    log.push_back("parent resumes@" + std::to_string(clock.frameCount()));
}

// Counts once when started and once per frame after that, so ticks is one more than the number of
// frames it has run through.
Routine forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}
} // namespace

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstSuspension) {
    host.step(engine);
    owner->startRoutine(waitThenMark(log, 0.2f, engine.clock()));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "begin@1");
}

// The wait starts in frame 1 and 0.2 s are 12 frames, so it ends in frame 13. Rounding in the
// summed frame times must not cost an extra frame.
TEST_F(RoutineTest, WaitResumesOnTheFrameWhereItsGameTimeHasPassed) {
    host.step(engine); // frame 1, t = 1/60
    owner->startRoutine(waitThenMark(log, 0.2f, engine.clock()));
    host.step(engine, 11); // t = 12/60 = 0.2 - 1/60 since start... not yet
    EXPECT_EQ(log.size(), 1u);
    host.step(engine); // 12 frames = 0.2 s after the start
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "end@13");
}

TEST_F(RoutineTest, WaitZeroResumesOnTheNextFrame) {
    host.step(engine);
    owner->startRoutine(waitThenMark(log, 0.0f, engine.clock()));
    host.step(engine);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "end@2");
}

// The child starts within the parent's first run, in frame 1, and ends in frame 3. The parent
// continues in that same frame, not one later.
TEST_F(RoutineTest, AwaitingARoutineResumesWhenItEnds) {
    host.step(engine);
    owner->startRoutine(parent(log, engine.clock()));
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
    host.step(engine, 2);
    EXPECT_EQ(log.back(), "parent resumes@3");
}

TEST_F(RoutineTest, WaitUntilResumesWhenThePredicateHolds) {
    bool flag = false;
    // The lambda takes its data as parameters because a coroutine keeps those in its own frame.
    // Captures would stay in the lambda object, which the routine could outlive.
    auto r = [](bool& f, std::vector<std::string>& l) -> Routine {
        co_await WaitUntil([&f] { return f; });
        l.push_back("done");
    };
    owner->startRoutine(r(flag, log));
    host.step(engine, 5);
    EXPECT_TRUE(log.empty());
    flag = true;
    host.step(engine);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(RoutineTest, StopEndsIt) {
    int ticks = 0;
    RoutineHandle h = owner->startRoutine(forever(ticks));
    host.step(engine, 3);
    EXPECT_EQ(ticks, 4);
    owner->stopRoutine(h);
    host.step(engine, 3);
    EXPECT_EQ(ticks, 4);
    EXPECT_FALSE(engine.routines().isRunning(h));
}

// The first routine ticks once at its start and is ended by the deactivation, so ticks stays 1.
// The second adds one at its start and one in the next step, which makes 3.
TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerEndsIt) {
    int ticks = 0;
    owner->startRoutine(forever(ticks));
    object->setActive(false);
    host.step(engine, 3);
    EXPECT_EQ(ticks, 1);
    object->setActive(true);
    host.step(engine, 2);
    EXPECT_EQ(ticks, 1) << "a stopped routine does not come back with its object";
    owner->startRoutine(forever(ticks));
    engine.destroy(object);
    host.step(engine, 3);
    EXPECT_EQ(ticks, 3) << "runs in the frame of the destroy call, then ends with its object";
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

// Hiding the object from inside must not tear down the coroutine while it is still running, so the
// line after setActive is still reached.
TEST_F(RoutineTest, ARoutineCanStopItselfAndHideItsOwnObject) {
    auto r = [](SceneObject* o, std::vector<std::string>& l) -> Routine {
        co_await NextFrame();
        o->setActive(false); // ends this very routine at its next suspension
        l.push_back("after hide");
        co_await NextFrame();
        l.push_back("never");
    };
    owner->startRoutine(r(object, log));
    host.step(engine, 3);
    EXPECT_EQ(log, std::vector<std::string>{"after hide"});
}

TEST_F(RoutineTest, ExceptionsAreNotSwallowed) {
    auto r = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    // Starting doesn't throw, since the routine suspends first. The exception comes up when the
    // step resumes it, and has to pass through to the caller of step.
    owner->startRoutine(r());
    EXPECT_THROW(host.step(engine), std::runtime_error);
}
