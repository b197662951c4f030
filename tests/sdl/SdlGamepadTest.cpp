// A virtual gamepad's buttons through the real SDL host, the engine's frame and MyControl's maps.
#include "backends/sdl/SdlHost.h"
#include "backends/sdl/VirtualGamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "game/support/MyControl.h"
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace mk {

// Readable failure messages.
void PrintTo(InputDeviceChange change, std::ostream* os) {
    *os << (change == InputDeviceChange::Added ? "added" : "removed");
}

namespace {

// How often one action's notices went out, and the value of the last one.
struct Heard {
    int started = 0, performed = 0, canceled = 0;
    float lastValue = -1;
};

void listen(InputAction& action, Heard& heard) {
    action.started.add([&heard](const CallbackContext&) { ++heard.started; });
    action.performed.add([&heard](const CallbackContext& c) {
        ++heard.performed;
        heard.lastValue = c.readFloat();
    });
    action.canceled.add([&heard](const CallbackContext&) { ++heard.canceled; });
}

class SdlGamepadTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // No screen, no sound card and no GL driver (whose own leaks the sanitizer build would
        // report); and pads are heard though the window has no focus. A value already set is kept.
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        ::setenv("SDL_RENDER_DRIVER", "software", 0);
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 0);
    }

    void SetUp() override {
        SdlHostConfig config;
        config.contentDir = MURKHOLD_CONTENT_DIR;
        config.assetDir = MURKHOLD_ASSET_DIR;
        host = SdlHost::create(config);
        if (!host) {
            const char* driver = std::getenv("SDL_VIDEODRIVER");
            GTEST_SKIP() << "the SDL host cannot open a window here (SDL_VIDEODRIVER="
                         << (driver ? driver : "") << "); see the log above";
        }
        engine = std::make_unique<Engine>(*host);
        control = MyControl::create(engine->input());
        ASSERT_TRUE(control);
        control->Enable();
        engine->input().deviceChange.add([this](const InputDevice& device, InputDeviceChange change) {
            changes.emplace_back(device, change);
        });
    }

    void TearDown() override {
        pad.reset(); // unplugged while SDL is still up
        control.reset();
        engine.reset();
        host.reset();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->frame(1.0 / 60);
    }

    // What was reported of one device; a pad plugged into the machine is reported too.
    std::vector<InputDeviceChange> changesOf(const InputDevice& device) const {
        std::vector<InputDeviceChange> of;
        for (const auto& [d, change] : changes)
            if (d == device) of.push_back(change);
        return of;
    }

    // Plugs the pad in and runs the frames in which the host hears of it.
    void plugIn() {
        pad = VirtualGamepad::attach();
        ASSERT_TRUE(pad);
        frames(3);
    }

    std::unique_ptr<SdlHost> host;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<MyControl> control;
    std::unique_ptr<VirtualGamepad> pad;
    std::vector<std::pair<InputDevice, InputDeviceChange>> changes;
};

TEST_F(SdlGamepadTest, SouthButtonFiresClickMouseAndJumpInPlayerAndClickInUI) {
    Heard clickMouse, jump, click;
    listen(control->Player().ClickMouse(), clickMouse);
    listen(control->Player().Jump(), jump);
    listen(control->UI().Click(), click);

    plugIn();
    const InputDevice device{"Gamepad", pad->instance()};
    // Heard as plugged in before any of its buttons, under the number SDL gave it.
    EXPECT_EQ(changesOf(device), std::vector{InputDeviceChange::Added});
    EXPECT_EQ(clickMouse.performed + jump.performed + click.performed, 0);

    pad->press(GamepadButton::South);
    frames(3);
    EXPECT_EQ(clickMouse.performed, 1);
    EXPECT_EQ(jump.performed, 1);
    EXPECT_EQ(click.performed, 1);
    EXPECT_EQ(click.lastValue, 1.0f);
    EXPECT_EQ(clickMouse.canceled, 0);

    pad->release(GamepadButton::South);
    frames(3);
    EXPECT_EQ(clickMouse.canceled, 1);
    EXPECT_EQ(jump.canceled, 1);
    EXPECT_EQ(clickMouse.performed, 1);
    EXPECT_EQ(jump.performed, 1);
    // A pass-through action reports the release as one more value, the button's 0.
    EXPECT_EQ(click.performed, 2);
    EXPECT_EQ(click.lastValue, 0.0f);
    EXPECT_EQ(changesOf(device), std::vector{InputDeviceChange::Added});
}

TEST_F(SdlGamepadTest, UnpluggingThePadIsReported) {
    plugIn();
    const InputDevice device{"Gamepad", pad->instance()};
    pad.reset();
    frames(2);
    EXPECT_EQ(changesOf(device), (std::vector{InputDeviceChange::Added, InputDeviceChange::Removed}));
    const auto& devices = engine->input().devices();
    EXPECT_EQ(std::count(devices.begin(), devices.end(), device), 0);
}

// Each button reaches the actions bound to it and no others, so no two of the pad's buttons are
// mixed up between the pad, SDL's controller mapping and the host.
TEST_F(SdlGamepadTest, EachButtonReachesOnlyItsOwnPlayerActions) {
    using Getter = InputAction& (PlayerActions::*)() const;
    const Getter jump = &PlayerActions::Jump, crouch = &PlayerActions::Crouch,
                 attack = &PlayerActions::Attack, interact = &PlayerActions::Interact,
                 clickMouse = &PlayerActions::ClickMouse, sprint = &PlayerActions::Sprint,
                 previous = &PlayerActions::Previous, next = &PlayerActions::Next;
    const std::vector<std::pair<GamepadButton, std::vector<Getter>>> cases = {
        {GamepadButton::South, {jump, clickMouse}},
        {GamepadButton::East, {crouch}},
        {GamepadButton::West, {attack}},
        {GamepadButton::North, {interact}},
        {GamepadButton::LeftShoulder, {clickMouse}},
        {GamepadButton::RightShoulder, {clickMouse}},
        {GamepadButton::LeftTrigger, {clickMouse}},
        {GamepadButton::RightTrigger, {clickMouse}},
        {GamepadButton::LeftStick, {sprint}},
        {GamepadButton::DpadLeft, {previous}},
        {GamepadButton::DpadRight, {next}},
        {GamepadButton::Start, {}},
    };
    const std::vector<Getter> actions = {jump, crouch, attack, interact, clickMouse, sprint, previous, next};
    std::vector<Heard> heard(actions.size());
    const PlayerActions player = control->Player();
    for (std::size_t i = 0; i < actions.size(); ++i)
        listen((player.*actions[i])(), heard[i]);
    plugIn();

    for (const auto& [button, bound] : cases) {
        SCOPED_TRACE("button " + std::to_string(int(button)));
        for (Heard& h : heard)
            h = Heard{};
        pad->press(button);
        frames(2);
        pad->release(button);
        frames(2);
        for (std::size_t i = 0; i < actions.size(); ++i) {
            const int expected = std::count(bound.begin(), bound.end(), actions[i]) ? 1 : 0;
            const std::string& name = (player.*actions[i])().name();
            EXPECT_EQ(heard[i].performed, expected) << "action " << name;
            EXPECT_EQ(heard[i].canceled, expected) << "action " << name;
        }
    }
}

} // namespace
} // namespace mk
