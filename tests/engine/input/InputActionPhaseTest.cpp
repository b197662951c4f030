// How the three kinds of action turn control changes into started, performed and canceled.
#include "engine/input/ActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTestSupport.h"
#include <gtest/gtest.h>

namespace mk {
namespace {

using namespace mk::test;
using K = InputEvent::Kind;
using Frames = std::vector<std::vector<InputEvent>>;

// Feeds host events frame by frame through an input system and compares the notices an action
// gives, as "Action:phase" texts, with the expected list. The table cases share one path: build an
// asset with one action and one binding, attach it, enable it, listen, then feed. Each inner list
// of frames is one feed call, so an empty list is a frame in which nothing happens. The later
// tests use a rig for several actions at once, or handle assets and systems directly where
// lifetime is the point.
struct PhaseCase {
    const char* label;
    const char* type;
    const char* path;
    Frames frames;
    std::vector<std::string> expected;
};

class ActionPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(ActionPhases, DeliverTheExpectedNotices) {
    const PhaseCase& c = GetParam();
    auto asset = ActionAsset::fromJson(describe({{"A", c.type}}, {{"A", c.path}}));
    ASSERT_TRUE(asset);
    InputSystem input;
    input.attach(*asset);
    // Enabling before listening loses nothing here, because no control has been touched yet.
    asset->enable();
    Recorder rec;
    rec.listen(*asset->findAction("A"));
    for (const auto& frame : c.frames)
        input.feed(frame);
    // The whole list is compared, so an extra or misplaced notice fails a case just as a missing
    // one does.
    EXPECT_EQ(rec.texts(), c.expected);
}

// A button gives started and performed together on the press. Cases that end with the control
// still down expect this list.
const std::vector<std::string> kPress = {"A:started", "A:performed"};
// Letting go adds a single canceled. A value that leaves rest for one frame and then returns gives
// the same three notices, as the pointer delta case shows.
const std::vector<std::string> kPressRelease = {"A:started", "A:performed", "A:canceled"};

INSTANTIATE_TEST_SUITE_P(
    Input, ActionPhases,
    ::testing::Values(
        PhaseCase{"ButtonPressAndRelease",
                  "Button",
                  "<Gamepad>/buttonSouth",
                  {{padDown(GamepadButton::South)}, {padUp(GamepadButton::South)}},
                  kPressRelease},
        PhaseCase{"KeyRepeatIsNoNewPress",
                  "Button",
                  "<Keyboard>/space",
                  {{key(K::KeyDown, "space"), key(K::KeyDown, "space")}, {key(K::KeyUp, "space")}},
                  kPressRelease},
        PhaseCase{
            "KeyNamesIgnoreCase", "Button", "<Keyboard>/upArrow", {{key(K::KeyDown, "upArrow")}}, kPress},
        PhaseCase{
            "DpadButton", "Button", "<Gamepad>/dpad/left", {{padDown(GamepadButton::DpadLeft)}}, kPress},
        PhaseCase{"StickPressIsLeftStickButton",
                  "Button",
                  "<Gamepad>/leftStickPress",
                  {{padDown(GamepadButton::LeftStick)}},
                  kPress},
        PhaseCase{"TriggerAxisPastPressPoint",
                  "Button",
                  "<Gamepad>/rightTrigger",
                  {{padAxis(GamepadAxis::TriggerRight, 0.3f)},
                   {padAxis(GamepadAxis::TriggerRight, 0.9f)},
                   {padAxis(GamepadAxis::TriggerRight, 0.0f)}},
                  kPressRelease},
        PhaseCase{"TriggerAsButton",
                  "Button",
                  "<Gamepad>/leftTrigger",
                  {{padDown(GamepadButton::LeftTrigger)}, {padUp(GamepadButton::LeftTrigger)}},
                  kPressRelease},
        PhaseCase{"ValueFollowsEachChange",
                  "Value",
                  "<Gamepad>/leftStick",
                  {{padAxis(GamepadAxis::LeftX, 0.5f)},
                   {padAxis(GamepadAxis::LeftX, 0.8f)},
                   {padAxis(GamepadAxis::LeftX, 0.0f)}},
                  {"A:started", "A:performed", "A:performed", "A:canceled"}},
        PhaseCase{"StickDirectionCountsOnlyItsWay",
                  "Button",
                  "<Gamepad>/leftStick/up",
                  {{padAxis(GamepadAxis::LeftY, -0.9f)}, {padAxis(GamepadAxis::LeftY, 0.9f)}},
                  kPress},
        PhaseCase{"StickInsideDeadZoneRests",
                  "Value",
                  "<Gamepad>/leftStick",
                  {{padAxis(GamepadAxis::LeftX, 0.05f)}},
                  {}},
        PhaseCase{"PassThroughReportsPressAndRelease",
                  "PassThrough",
                  "<Mouse>/leftButton",
                  {{mouse(K::MouseDown, {1, 1})}, {mouse(K::MouseUp, {1, 1})}},
                  {"A:performed", "A:performed"}},
        PhaseCase{"OtherMouseButtonIsNotLeft",
                  "Button",
                  "<Mouse>/leftButton",
                  {{mouse(K::MouseDown, {1, 1}, MouseButton::Right)}},
                  {}},
        PhaseCase{"PointerDeltaRestsNextFrame",
                  "Value",
                  "<Pointer>/delta",
                  {{mouseMove({5, 5}, {3, 4})}, {}},
                  kPressRelease},
        PhaseCase{"ScrollReportsAndRests",
                  "PassThrough",
                  "<Mouse>/scroll",
                  {{wheel({0, 1})}, {}},
                  {"A:performed", "A:performed"}},
        PhaseCase{"TapIsPressAndLiftInPlace",
                  "Button",
                  "<Touchscreen>/primaryTouch/tap",
                  {{touch(K::TouchDown, {10, 10}), touch(K::TouchUp, {12, 12})}},
                  kPressRelease},
        PhaseCase{
            "TravellingTouchIsNoTap",
            "Button",
            "<Touchscreen>/primaryTouch/tap",
            {{touch(K::TouchDown, {10, 10}), touch(K::TouchMove, {100, 10}), touch(K::TouchUp, {10, 10})}},
            {}},
        PhaseCase{"TouchPressFollowsThePrimaryFinger",
                  "Button",
                  "<Touchscreen>/Press",
                  {{touch(K::TouchDown, {1, 1}, 0)},
                   {touch(K::TouchDown, {9, 9}, 1)},
                   {touch(K::TouchUp, {1, 1}, 0)}},
                  kPressRelease},
        PhaseCase{"TouchPositionStaysAfterLift",
                  "Value",
                  "<Touchscreen>/position",
                  {{touch(K::TouchDown, {5, 6})}, {touch(K::TouchMove, {7, 8})}, {touch(K::TouchUp, {7, 8})}},
                  {"A:started", "A:performed", "A:performed"}},
        PhaseCase{"SubmitIsEnterOrSouth",
                  "Button",
                  "*/{Submit}",
                  {{key(K::KeyDown, "enter")}, {key(K::KeyUp, "enter")}, {padDown(GamepadButton::South)}},
                  {"A:started", "A:performed", "A:canceled", "A:started", "A:performed"}},
        PhaseCase{"CancelIsEscapeOrEast",
                  "Button",
                  "*/{Cancel}",
                  {{key(K::KeyDown, "escape")}, {key(K::KeyUp, "escape")}, {padDown(GamepadButton::East)}},
                  {"A:started", "A:performed", "A:canceled", "A:started", "A:performed"}},
        PhaseCase{"XRControllerNeverFires",
                  "Button",
                  "<XRController>/trigger",
                  {{padDown(GamepadButton::South), key(K::KeyDown, "space"), mouse(K::MouseDown, {1, 1})}},
                  {}},
        PhaseCase{"JoystickNeverFires",
                  "Button",
                  "<Joystick>/trigger",
                  {{padDown(GamepadButton::RightShoulder)}},
                  {}},
        PhaseCase{"PenNeverFires", "PassThrough", "<Pen>/tip", {{mouse(K::MouseDown, {1, 1})}}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

// Bundles an asset, a system it is attached to and a recorder. Members are destroyed in reverse
// order, so the system goes before the asset. Enabling and listening are left to each test,
// because their order against the input is often what is being tested.
struct Rig {
    std::unique_ptr<ActionAsset> asset;
    InputSystem input;
    Recorder rec;
    explicit Rig(const std::string& description) : asset(ActionAsset::fromJson(description)) {
        // A refused description leaves the asset null. Building the rig still works then, so a
        // test can assert on the asset before using it.
        if (asset) input.attach(*asset);
    }
    // The result of the lookup is dereferenced unchecked, so the asset must exist and the name
    // must be one from the description.
    InputAction& action(const char* name) { return *asset->findAction(name); }
};

TEST(InputAction, StickAndCompositesAgreeThatUpIsPositiveY) {
    Rig rig(describe({{"Stick", "Value"}, {"Keys", "Value"}},
                     {{"Stick", "<Gamepad>/leftStick"},
                      {"Keys", "Dpad", "", "WASD", true},
                      {"Keys", "<Keyboard>/w", "", "up", false, true},
                      {"Keys", "<Keyboard>/s", "", "down", false, true},
                      {"Keys", "<Keyboard>/a", "", "left", false, true},
                      {"Keys", "<Keyboard>/d", "", "right", false, true}}));
    ASSERT_TRUE(rig.asset);
    rig.asset->enable();
    rig.input.feed({padAxis(GamepadAxis::LeftY, 0.6f)}); // the host gives stick up as +y
    // A deflection of 0.6 comes through as 0.6, neither flipped in sign nor rescaled by the dead
    // zone.
    EXPECT_FLOAT_EQ(rig.action("Stick").value().v.y, 0.6f);

    rig.rec.listen(rig.action("Keys"));
    // Both keys arrive in one feed but are handled one event at a time, so the value passes
    // through (0, 1) before it becomes the diagonal.
    rig.input.feed({key(K::KeyDown, "w"), key(K::KeyDown, "d")});
    ASSERT_EQ(rig.rec.entries.size(), 3u); // w: started, performed; d: performed
    EXPECT_EQ(rig.rec.entries[1].value, ActionValue::vector({0, 1}));
    const Vec2 diagonal = rig.rec.entries[2].value.v;
    // Up and right together would be (1, 1) with length 1.414. The composite scales that to length
    // 1, so each part is 1 / 1.414 = 0.7071.
    EXPECT_NEAR(diagonal.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(diagonal.y, 0.7071f, 1e-3f);
    rig.input.feed({key(K::KeyUp, "w"), key(K::KeyUp, "d")});
    // After w lifts, d still gives a value, so the cancel can come only with the second release
    // and has to be the last notice.
    EXPECT_EQ(rig.rec.texts().back(), "Keys:canceled");
}

TEST(InputAction, TheStrongestBindingDrivesAValue) {
    // The composite has only its "right" part, and the directions left out simply add nothing.
    Rig rig(describe({{"Move", "Value"}}, {{"Move", "<Gamepad>/leftStick"},
                                           {"Move", "Dpad", "", "WASD", true},
                                           {"Move", "<Keyboard>/d", "", "right", false, true}}));
    rig.asset->enable();
    rig.input.feed({padAxis(GamepadAxis::LeftX, -0.5f)});
    EXPECT_EQ(rig.action("Move").value(), ActionValue::vector({-0.5f, 0}));
    rig.input.feed({key(K::KeyDown, "d")});
    // The key gives (1, 0) with length 1, the stick (-0.5, 0) with length 0.5. The larger one wins
    // outright; a sum would give 0.5.
    EXPECT_EQ(rig.action("Move").value(), ActionValue::vector({1, 0}));
    rig.input.feed({key(K::KeyUp, "d")});
    // The stick was never let go, so its value takes over again without a new stick event.
    EXPECT_EQ(rig.action("Move").value(), ActionValue::vector({-0.5f, 0}));
}

TEST(InputAction, ADisabledActionIsSilentAndDisablingAPressCancelsIt) {
    Rig rig(describe({{"Press"}}, {{"Press", "<Gamepad>/buttonSouth"}}));
    rig.rec.listen(rig.action("Press"));
    // The asset is attached but nothing has been enabled, so a full press and release must leave
    // no trace.
    rig.input.feed({padDown(GamepadButton::South)});
    rig.input.feed({padUp(GamepadButton::South)});
    EXPECT_TRUE(rig.rec.entries.empty());

    rig.action("Press").enable();
    rig.input.feed({padDown(GamepadButton::South)});
    // Disabling delivers the cancel at once, with no feed in between, so a listener that saw the
    // press also sees it end.
    rig.action("Press").disable();
    EXPECT_EQ(rig.rec.texts(),
              (std::vector<std::string>{"Press:started", "Press:performed", "Press:canceled"}));
    EXPECT_EQ(rig.action("Press").phase(), InputActionPhase::Disabled);
    rig.input.feed({padUp(GamepadButton::South)});
    // The release comes after the action was disabled. The count stays at three, so the press is
    // not canceled twice.
    EXPECT_EQ(rig.rec.entries.size(), 3u);
}

TEST(InputAction, InitialStateCheckSeesAControlHeldBeforeEnabling) {
    Rig rig(describe({{"Unchecked"}, {"Checked", "Button", true}},
                     {{"Unchecked", "<Keyboard>/h"}, {"Checked", "<Keyboard>/h"}}));
    rig.rec.listen(rig.action("Unchecked"));
    rig.rec.listen(rig.action("Checked"));
    // The system keeps track of the key even though no action is enabled yet, and the check on
    // enabling depends on that.
    rig.input.feed({key(K::KeyDown, "h")});
    rig.asset->enable();
    // The notices come from enable() itself, before any further feed. Only the action that asked
    // for the check reacts to a key already down.
    EXPECT_EQ(rig.rec.texts(), (std::vector<std::string>{"Checked:started", "Checked:performed"}));
    rig.rec.clear();
    rig.input.feed({key(K::KeyUp, "h")});
    rig.input.feed({key(K::KeyDown, "h")});
    // Unchecked never started, so the release cancels Checked alone. The next press is a fresh one
    // for both, and each action gives its started and performed before the next action has its
    // turn.
    EXPECT_EQ(rig.rec.texts(),
              (std::vector<std::string>{"Checked:canceled", "Unchecked:started", "Unchecked:performed",
                                        "Checked:started", "Checked:performed"}));
}

TEST(InputAction, AButtonHeldOnTwoGamepadsStaysPressedUntilBothLetGo) {
    Rig rig(describe({{"Press"}}, {{"Press", "<Gamepad>/buttonSouth"}}));
    rig.asset->enable();
    rig.rec.listen(rig.action("Press"));
    // Both pads match the same binding. The second press finds the action already pressed and adds
    // no notice.
    rig.input.feed({padDown(GamepadButton::South, 1), padDown(GamepadButton::South, 2)});
    rig.input.feed({padUp(GamepadButton::South, 2)});
    // Pad 1 still holds the button, so letting go of pad 2 must not cancel.
    EXPECT_EQ(rig.rec.texts(), (std::vector<std::string>{"Press:started", "Press:performed"}));
    rig.input.feed({padUp(GamepadButton::South, 1)});
    EXPECT_EQ(rig.rec.texts().back(), "Press:canceled");
}

TEST(InputAction, SubscribersMayLeaveOrDestroyTheAssetDuringDelivery) {
    auto first = ActionAsset::fromJson(describe({{"Press"}}, {{"Press", "<Gamepad>/buttonSouth"}}));
    auto second = ActionAsset::fromJson(describe({{"Press"}}, {{"Press", "<Gamepad>/buttonSouth"}}));
    InputSystem input;
    input.attach(*first);
    input.attach(*second);
    first->enable();
    second->enable();
    int laterCalls = 0;
    int secondCalls = 0;
    InputAction& press = *first->findAction("Press");
    // Declared ahead of the first listener, which captures it by reference: the token it has to
    // remove is known only once the second listener has been added.
    int lateToken = 0;
    press.started.add([&](const CallbackContext&) {
        // The removal must come before the reset, because press refers to an action inside the
        // asset and dangles once the asset is gone.
        press.started.remove(lateToken);
        first.reset();
    });
    lateToken = press.started.add([&](const CallbackContext&) { ++laterCalls; });
    second->findAction("Press")->performed.add([&](const CallbackContext&) { ++secondCalls; });

    input.feed({padDown(GamepadButton::South)});
    EXPECT_FALSE(first);
    // The later listener was removed while the same notice was being delivered, so it must be
    // skipped in that very round.
    EXPECT_EQ(laterCalls, 0);
    // Losing one asset in the middle of a feed must not keep the event from the other attached
    // asset.
    EXPECT_EQ(secondCalls, 1);
}

TEST(InputAction, AnAssetOutlivingItsInputSystemIsLeftDetached) {
    auto asset = ActionAsset::fromJson(describe({{"Press"}}, {{"Press", "<Gamepad>/buttonSouth"}}));
    {
        // The inner scope ends the system's life while the asset is still attached, without a
        // detach.
        InputSystem input;
        input.attach(*asset);
        EXPECT_EQ(asset->system(), &input);
    }
    EXPECT_EQ(asset->system(), nullptr);
    asset->enable(); // reads no devices, and must not touch the gone system
    // Being enabled is the action's own state and does not depend on having a system.
    EXPECT_TRUE(asset->findAction("Press")->enabled());
}

} // namespace
} // namespace mk
