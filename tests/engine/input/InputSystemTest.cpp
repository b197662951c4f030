// Devices, the frame's mouse, binding masks and device lists of the input system.
#include "engine/input/InputSystem.h"
#include "engine/input/ActionAsset.h"
#include "engine/input/InputTestSupport.h"
#include <gtest/gtest.h>

namespace mk {
namespace {

using namespace mk::test;
using K = InputEvent::Kind;

// Checks what the input system keeps between and within frames: known devices, mouse state, and
// which bindings of an attached asset it reads. One feed call is one frame. The pressed and
// released marks last for that frame only, while held buttons, the mouse position and the device
// list carry over. The tests with assets count performed notices, so they need the asset both
// attached and enabled before a press can show.
TEST(InputSystem, ReportsGamepadsAddedAndRemovedOnce) {
    InputSystem input;
    std::vector<std::pair<InputDevice, InputDeviceChange>> seen;
    const int token = input.deviceChange.add([&](const InputDevice& d, InputDeviceChange c) {
        seen.push_back({d, c});
    });
    // Adding pad 3 twice, even within one frame, gives a single notice; the repeated removal below
    // is treated the same way.
    input.feed({device(K::DeviceAdded, 3), device(K::DeviceAdded, 3)});
    input.feed({padDown(GamepadButton::North, 5)}); // a pad first heard of through its input
    input.feed({device(K::DeviceRemoved, 3), device(K::DeviceRemoved, 3)});
    const InputDevice pad3{"Gamepad", 3}, pad5{"Gamepad", 5};
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(pad3, InputDeviceChange::Added));
    EXPECT_EQ(seen[1], std::make_pair(pad5, InputDeviceChange::Added));
    EXPECT_EQ(seen[2], std::make_pair(pad3, InputDeviceChange::Removed));
    // Keyboard, mouse and touchscreen are listed with id 0 though no event announced them, and
    // they stand ahead of the pads. Pad 5 stays, since only pad 3 was removed.
    EXPECT_EQ(input.devices(),
              (std::vector<InputDevice>{{"Keyboard", 0}, {"Mouse", 0}, {"Touchscreen", 0}, pad5}));

    input.deviceChange.remove(token);
    input.feed({device(K::DeviceAdded, 7)});
    // Pad 7 is new, but the listener was removed before it arrived, so the count stays at three.
    EXPECT_EQ(seen.size(), 3u);
}

TEST(InputSystem, RemovingAGamepadReleasesWhatItHeld) {
    auto asset = ActionAsset::fromJson(describe({{"Press"}}, {{"Press", "<Gamepad>/buttonSouth"}}));
    InputSystem input;
    input.attach(*asset);
    asset->enable();
    Recorder rec;
    rec.listen(*asset->findAction("Press"));
    input.feed({device(K::DeviceAdded, 1), padDown(GamepadButton::South, 1)});
    // No button-up event is fed. The removal alone has to end the press, or the action would stay
    // pressed with no pad left to release it.
    input.feed({device(K::DeviceRemoved, 1)});
    EXPECT_EQ(rec.texts(), (std::vector<std::string>{"Press:started", "Press:performed", "Press:canceled"}));
}

TEST(InputSystem, KeepsTheFramesMouse) {
    InputSystem input;
    // A click that begins and ends within one frame sets both marks though the button is no longer
    // held, so a quick click is not lost. The position is that of the last event.
    input.feed({mouse(K::MouseDown, {10, 20}), mouse(K::MouseUp, {11, 21})});
    EXPECT_TRUE(input.mousePressedThisFrame(MouseButton::Left));
    EXPECT_TRUE(input.mouseReleasedThisFrame(MouseButton::Left));
    EXPECT_FALSE(input.mouseHeld(MouseButton::Left));
    EXPECT_EQ(input.mousePosition(), (Vec2{11, 21}));

    input.feed({mouse(K::MouseDown, {30, 40}, MouseButton::Right), mouseMove({50, 60}, {20, 20})});
    // The left marks belonged to the previous frame and are cleared by this feed, although no left
    // button event came.
    EXPECT_FALSE(input.mousePressedThisFrame(MouseButton::Left));
    EXPECT_FALSE(input.mouseReleasedThisFrame(MouseButton::Left));
    EXPECT_TRUE(input.mousePressedThisFrame(MouseButton::Right));
    EXPECT_EQ(input.mousePosition(), (Vec2{50, 60}));

    // A feed without events still counts as a frame: the pressed mark goes, the held state stays.
    input.feed({});
    EXPECT_FALSE(input.mousePressedThisFrame(MouseButton::Right));
    EXPECT_TRUE(input.mouseHeld(MouseButton::Right));
}

// Gives one action a binding for each of three devices: one in the keyboard group, one in the
// gamepad group and one in no group. Which presses get through then shows what a mask or device
// list lets pass.
struct MaskRig {
    std::unique_ptr<ActionAsset> asset =
        ActionAsset::fromJson(describe({{"Press"}}, {{"Press", "<Keyboard>/space", "Keyboard&Mouse"},
                                                     {"Press", "<Gamepad>/buttonSouth", ";Gamepad"},
                                                     {"Press", "<Touchscreen>/Press", ""}}));
    InputSystem input;
    int presses = 0;
    MaskRig() {
        input.attach(*asset);
        asset->enable();
        // The listener keeps a pointer to the rig, so a rig must stay where it was built.
        asset->findAction("Press")->performed.add([this](const CallbackContext&) { ++presses; });
    }
    // Presses and releases one control, returns whether the action fired.
    bool fires(InputEvent down, InputEvent up) {
        const int before = presses;
        // Press and release go in separate frames, and the release leaves the action at rest.
        // Otherwise the next call would find it still pressed and count nothing.
        input.feed({down});
        input.feed({up});
        return presses > before;
    }
    bool space() { return fires(key(K::KeyDown, "space"), key(K::KeyUp, "space")); }
    bool south(int pad = 1) {
        return fires(padDown(GamepadButton::South, pad), padUp(GamepadButton::South, pad));
    }
    bool finger() { return fires(touch(K::TouchDown, {1, 1}), touch(K::TouchUp, {1, 1})); }
};

TEST(InputSystem, ABindingMaskSilencesOtherGroupsButNotUngroupedBindings) {
    MaskRig rig;
    rig.asset->setBindingMask(maskByGroup("Gamepad"));
    EXPECT_FALSE(rig.space());
    EXPECT_TRUE(rig.south()); // ";Gamepad": the leading ';' adds nothing
    // The touch binding has an empty group list, so a group mask does not shut it out.
    EXPECT_TRUE(rig.finger());
    // An empty optional lifts the mask, and the keyboard binding that was silent above works
    // again.
    rig.asset->setBindingMask(std::nullopt);
    EXPECT_TRUE(rig.space());
}

TEST(InputSystem, ADeviceListRestrictsWhichDevicesAreRead) {
    MaskRig rig;
    rig.input.feed({device(K::DeviceAdded, 1), device(K::DeviceAdded, 2)});
    // The list holds pad 2 alone. It shuts out the keyboard and touchscreen as well as pad 1, and
    // it goes by id, not just by kind of device.
    rig.asset->setDevices(std::vector<InputDevice>{{"Gamepad", 2}});
    EXPECT_FALSE(rig.space());
    EXPECT_FALSE(rig.south(1));
    EXPECT_TRUE(rig.south(2));
    EXPECT_FALSE(rig.finger());
}

TEST(InputSystem, AssetsListenOnlyWhileAttached) {
    auto asset = ActionAsset::fromJson(describe({{"Press"}}, {{"Press", "<Gamepad>/buttonSouth"}}));
    InputSystem input;
    asset->enable();
    int presses = 0;
    asset->findAction("Press")->performed.add([&](const CallbackContext&) { ++presses; });
    input.feed({padDown(GamepadButton::South)});
    // Attached while the button is already down. The action does not ask for an initial state
    // check, so that press is not counted.
    input.attach(*asset);
    input.feed({padUp(GamepadButton::South)});
    input.feed({padDown(GamepadButton::South)});
    input.detach(*asset);
    input.feed({padUp(GamepadButton::South)});
    input.feed({padDown(GamepadButton::South)});
    // Three presses are fed: before attaching, while attached, and after detaching. Only the
    // middle one counts.
    EXPECT_EQ(presses, 1);
}

} // namespace
} // namespace mk
