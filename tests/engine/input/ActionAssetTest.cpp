// Building an action asset from its description, and the asset's collection operations.
#include "engine/input/ActionAsset.h"
#include "engine/input/InputTestSupport.h"
#include "engine/platform/Log.h"
#include <gtest/gtest.h>

namespace mk {
namespace {

using namespace mk::test;

// Turns short JSON descriptions into action assets and checks both what they hold and how they
// answer lookups. The shared sample has three actions and seven bindings, and its order matters:
// Move owns bindings 0 to 3 of the asset's list, Fire 4 and 5, Aim 6, so the indices expected
// further down rest on it. Each test builds its own asset, and no state passes between them.
// Descriptions that cannot be used give a null asset and an error text, while doubtful bindings
// only log a warning.
std::unique_ptr<ActionAsset> sample() {
    return ActionAsset::fromJson(describe({{"Move", "Value", true}, {"Fire"}, {"Aim", "PassThrough"}},
                                          {{"Move", "<Gamepad>/leftStick", "Gamepad"},
                                           {"Move", "Dpad", "", "WASD", true},
                                           {"Move", "<Keyboard>/w", "Keyboard&Mouse", "up", false, true},
                                           {"Move", "<Keyboard>/s", "Keyboard&Mouse", "down", false, true},
                                           {"Fire", "<Mouse>/leftButton", "Keyboard&Mouse"},
                                           {"Fire", "<Gamepad>/rightTrigger", ";Gamepad;Joystick"},
                                           {"Aim", "<Mouse>/position", "Keyboard&Mouse"}}));
}

TEST(ActionAsset, KeepsMapsActionsBindingsAndSchemesAsDescribed) {
    auto asset = sample();
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->name(), "TestControls");
    ASSERT_EQ(asset->maps().size(), 1u);
    const ActionMap& map = *asset->maps()[0];
    EXPECT_EQ(map.name(), "Test");
    // The description draws the map's id before those of actions and bindings, so the map gets
    // number 1.
    EXPECT_EQ(map.id(), "00000000-0000-4000-8000-000000000001");
    ASSERT_EQ(map.actions().size(), 3u);
    const InputAction& move = *map.actions()[0];
    EXPECT_EQ(move.name(), "Move");
    EXPECT_EQ(move.type(), InputActionType::Value);
    EXPECT_TRUE(move.initialStateCheck());
    EXPECT_EQ(map.actions()[2]->type(), InputActionType::PassThrough);

    // The composite and its parts stay with the action, in stored order.
    ASSERT_EQ(move.bindings().size(), 4u);
    EXPECT_TRUE(move.bindings()[1]->isComposite);
    EXPECT_EQ(move.bindings()[1]->name, "WASD");
    EXPECT_EQ(move.bindings()[3]->name, "down");
    EXPECT_TRUE(move.bindings()[3]->isPartOfComposite);
    EXPECT_EQ(asset->bindings().size(), 7u);
    // The asset-wide list runs on from one action to the next: Move's four bindings take 0 to 3,
    // so index 4 is Fire's first.
    EXPECT_EQ(asset->bindings()[4]->path, "<Mouse>/leftButton");

    const InputBinding& trigger = *asset->bindings()[5];
    // The stored text is ";Gamepad;Joystick". The empty piece before the leading ';' is dropped,
    // which leaves two groups, not three.
    EXPECT_EQ(trigger.groupList(), (std::vector<std::string_view>{"Gamepad", "Joystick"}));

    ASSERT_EQ(asset->controlSchemes().size(), 1u);
    EXPECT_EQ(asset->controlSchemes()[0].devices[0].devicePath, "<Gamepad>");
    EXPECT_EQ(asset->findControlSchemeIndex("Gamepad"), 0);
    EXPECT_EQ(asset->findControlSchemeIndex("XR"), -1);
}

TEST(ActionAsset, FindsActionsByNameMapAndNameOrId) {
    auto asset = sample();
    InputAction* fire = asset->findAction("Fire");
    ASSERT_TRUE(fire);
    // The map is "Test" and the action "Fire", so this holds only while lookup ignores case.
    EXPECT_EQ(asset->findAction("test/fire"), fire);
    EXPECT_EQ(asset->findAction(fire->id()), fire);
    EXPECT_EQ(asset->findAction("{" + fire->id() + "}"), fire);
    EXPECT_EQ(asset->findAction("Jump"), nullptr);
    // Fire exists, but a map name in front must match too.
    EXPECT_EQ(asset->findAction("Other/Fire"), nullptr);
    EXPECT_EQ(asset->actions().size(), 3u);
    EXPECT_TRUE(asset->contains(*fire));
    // The second sample has a Fire with the same name and id, so membership must go by the object
    // itself.
    EXPECT_FALSE(sample()->contains(*fire));
}

TEST(ActionAsset, FindsTheFirstBindingMatchingAMask) {
    auto asset = sample();
    InputBinding byPath;
    byPath.path = "<Keyboard>/s";
    const BindingMatch part = asset->findBinding(byPath);
    EXPECT_EQ(part.action, asset->findAction("Move"));
    // The index counts within the action's own bindings: stick 0, WASD 1, up 2, down 3.
    EXPECT_EQ(part.index, 3);

    const BindingMatch inJoystick = asset->findBinding(maskByGroup("Joystick"));
    EXPECT_EQ(inJoystick.action, asset->findAction("Fire"));
    // This binding is number 5 in the asset-wide list but number 1 within Fire.
    EXPECT_EQ(inJoystick.index, 1);

    InputBinding none;
    none.path = "<Gamepad>/buttonSouth";
    EXPECT_FALSE(asset->findBinding(none));
    EXPECT_EQ(asset->findBinding(none).index, -1);
}

struct BadCase {
    const char* text;
    const char* message;
};

TEST(ActionAsset, RefusesDescriptionsItCannotUse) {
    // The last case pairs "X" with "x": action names that differ only in case count as duplicates,
    // in keeping with lookup that ignores case.
    const BadCase cases[] = {
        {"{ not json", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"name": "X"})", "no \"maps\" list"},
        {R"({"maps": [{"actions": []}]})", "map of the input description has no name"},
        {R"({"maps": [{"name": "A"}, {"name": "A"}]})", "two maps named \"A\""},
        {R"({"maps": [{"name": "A", "actions": [{"name": "X"}, {"name": "x"}]}]})",
         "two actions named \"x\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ActionAsset::fromJson(c.text, &error)) << c.text;
        // Only a fragment is looked for, so the wording around it may change freely.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(ActionAsset, WarnsOfControlsOurDevicesLackButNotOfDevicesWeLack) {
    // The capture has to exist before the asset is built, since the warnings come while the
    // description is read.
    LogCapture log;
    auto asset = ActionAsset::fromJson(describe({{"A"}}, {{"A", "<Gamepad>/paddle9"},
                                                          {"A", "<XRController>/trigger"},
                                                          {"A", "<Joystick>/{Hatswitch}"},
                                                          {"A", "<Pen>/tip"},
                                                          {"B", "<Keyboard>/x"}}));
    ASSERT_TRUE(asset);
    // One line is for paddle9, a control missing from a known device, and one for the unknown
    // action B. The XRController, Joystick and Pen bindings add none, and the asset is still
    // built.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("\"<Gamepad>/paddle9\""));
    EXPECT_TRUE(log.contains("names no action \"B\""));
}

} // namespace
} // namespace mk
