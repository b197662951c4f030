/*
 * Drives two small components frame by frame on a headless host: one hides the pointer and a
 * cursor object when it starts and when input devices come or go, the other shows a frame rate as
 * text. Events travel from the host through an engine listener into the InputSystem, to which the
 * mouse component subscribes. The readout test sets real time and game time separately, since game
 * time decides when an interval ends while the rate is frames over real time.
 */
#include "backends/headless/HeadlessHost.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/store/StoreTestSupport.h"
#include "game/support/FPSDisplay3D.h"
#include "game/support/VirtualMouseUI.h"
#include <gtest/gtest.h>
#include <vector>

namespace mk {
namespace {

class VirtualMouseUITest : public ::testing::Test {
  protected:
    VirtualMouseUITest() {
        engine.addInputListener([this](const std::vector<InputEvent>& events) { input.feed(events); });
        cursor = engine.spawn(std::make_unique<SceneObject>("Cursor"));
        auto object = std::make_unique<SceneObject>("VirtualMouse");
        VirtualMouseUI& mouse = object->addComponent<VirtualMouseUI>();
        // The fields are filled before spawn, so they are set by the time the first step starts
        // the component.
        mouse.mouseCursor = cursor;
        mouse.sensitivity = 3.5f;
        mouse.inputSystem = &input;
        owner = engine.spawn(std::move(object));
        component = &mouse;
    }
    void plug(InputEvent::Kind kind, int pad) {
        InputEvent e;
        e.kind = kind;
        e.device = pad;
        host.inject(e);
        host.step(engine);
    }

    test::TempFolder folder;
    // Destroyed after the engine that is built on it, as members go in reverse order.
    HeadlessHost host{folder.path()};
    InputSystem input; // outlives the engine's objects, which unsubscribe as they go
    Engine engine{host};
    SceneObject* cursor = nullptr;
    SceneObject* owner = nullptr;
    VirtualMouseUI* component = nullptr;
};

TEST_F(VirtualMouseUITest, StartingHidesThePlatformPointerAndTheCursor) {
    ASSERT_TRUE(host.systemCursorVisible());
    host.step(engine);
    EXPECT_FALSE(host.systemCursorVisible());
    EXPECT_FALSE(cursor->activeSelf());
    EXPECT_EQ(component->currentSensitivity, 3.5f);
}

TEST_F(VirtualMouseUITest, DeviceChangesHideTheCursorOnlyWhileActive) {
    // Gets the hiding at start out of the way; from here on it takes a device event to hide the
    // cursor again.
    host.step(engine);
    for (auto kind : {InputEvent::Kind::DeviceAdded, InputEvent::Kind::DeviceRemoved}) {
        cursor->setActive(true);
        plug(kind, 1);
        EXPECT_FALSE(cursor->activeSelf());
    }
    owner->setActive(false);
    cursor->setActive(true);
    plug(InputEvent::Kind::DeviceAdded, 2);
    EXPECT_TRUE(cursor->activeSelf()) << "an inactive cursor owner does not listen";
    owner->setActive(true);
    plug(InputEvent::Kind::DeviceRemoved, 2);
    EXPECT_FALSE(cursor->activeSelf());
    EXPECT_EQ(input.deviceChange.size(), 1u) << "subscribed once however often it was shown";
}

// A readout on its own engine, driven frame by frame with the real time each frame reads.
struct Readout {
    Readout() {
        auto object = std::make_unique<SceneObject>("Fps");
        Text& text = object->addComponent<Text>();
        object->addComponent<FPSDisplay3D>().fpsString = &text;
        shown = &text;
        engine.spawn(std::move(object));
    }
    // Real time is set first because the frame reads it; gameDelta is independent of it.
    void frameAt(double realTime, double gameDelta) {
        host.setRealTime(realTime);
        engine.frame(gameDelta);
    }
    test::TempFolder folder;
    HeadlessHost host{folder.path()};
    Engine engine{host};
    Text* shown = nullptr;
};

TEST(FPSDisplay3D, ShowsTheFramesOfAnIntervalOverItsRealTime) {
    struct Case {
        int frames;
        double realSeconds;
        const char* shown;
    };
    const std::vector<Case> cases{{45, 0.9, "50"},
                                  {60, 1.0, "60"},
                                  {59, 1.0, "59"},
                                  {61, 2.0, "30"},
                                  {63, 2.0, "32"}}; // 30.5 and 31.5: halves to even
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        Readout r;
        // A start other than zero shows that only elapsed time counts: 45 frames over 0.9 s give
        // 50, while dividing by the clock's 2.9 would give about 16.
        const double begin = 2.0;
        r.frameAt(begin, 0.01); // the first frame notes the interval's start
        EXPECT_EQ(r.shown->text, "0");
        // One second of game time in `frames` frames; real time runs at its own pace meanwhile.
        for (int i = 1; i <= c.frames; ++i)
            r.frameAt(begin + c.realSeconds * i / c.frames, 1.0 / c.frames);
        EXPECT_EQ(r.shown->text, "0") << "the frame that measures shows the number from the next one";
        // No real time passes here, so this frame only brings the number already measured to the
        // text.
        r.frameAt(begin + c.realSeconds, 0.01);
        EXPECT_EQ(r.shown->text, c.shown);
    }
}

TEST(FrameRate, NoRealTimeElapsedGivesNothingToShow) {
    EXPECT_EQ(measuredFrameRate(60, 0.0f), std::nullopt);
    EXPECT_EQ(measuredFrameRate(3, 2.0f), 2);
    // 2.5 goes down to 2 while 1.5 above goes up to 2: halves round to the even neighbour.
    EXPECT_EQ(measuredFrameRate(5, 2.0f), 2);
}

} // namespace
} // namespace mk
