// The game's input-action wrapper over the embedded MyControl description.
#include "game/support/MyControl.h"
#include "engine/input/InputTestSupport.h"
#include "engine/platform/Log.h"
#include "game/support/MyControlDescription.h"
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

namespace mk {
namespace {

using namespace mk::test;
using K = InputEvent::Kind;
using Texts = std::vector<std::string>;

// Gives each test a fresh InputSystem with an enabled MyControl on it. Tests feed events straight
// into input, with no host or engine, and read the outcome from rec or from their own callbacks.
// Nothing is recorded until a test calls listenToAll.
class MyControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        controls = MyControl::create(input);
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // controls without checking it.
        ASSERT_TRUE(controls);
        controls->Enable();
    }
    // Every action of both maps, recorded.
    void listenToAll() {
        for (InputAction* a : controls->actions())
            rec.listen(*a);
    }
    // Keeps the order of the recorded texts and drops the other phases: from "Jump:started",
    // "Jump:performed" and "Click:performed" it returns Jump, Click. An action performed twice is
    // listed twice.
    Texts performedNames() const {
        Texts out;
        for (const auto& t : rec.texts())
            if (t.ends_with(":performed")) out.push_back(t.substr(0, t.find(':')));
        return out;
    }

    // Declared first so that it is destroyed last: controls is built on it and must go before it.
    InputSystem input;
    std::unique_ptr<MyControl> controls;
    Recorder rec;
};

TEST_F(MyControlTest, GamepadSouthFiresClickMouseJumpAndClick) {
    listenToAll();
    // The pad is announced in the same batch, ahead of its first press.
    input.feed({device(K::DeviceAdded, 1), padDown(GamepadButton::South)});
    // Submit hears the south button too, through its "*/{Submit}" usage.
    EXPECT_EQ(performedNames(), (Texts{"Jump", "ClickMouse", "Submit", "Click"}));
    // Without this the texts of the press would stand in front of those of the release.
    rec.clear();
    // Click answers the release with a second performed where the other three report canceled.
    // Code that counts performed on Click therefore sees two for one press and release.
    input.feed({padUp(GamepadButton::South)});
    EXPECT_EQ(rec.texts(),
              (Texts{"Jump:canceled", "ClickMouse:canceled", "Submit:canceled", "Click:performed"}));
}

TEST_F(MyControlTest, ShouldersAndTriggersClickTooButTheMouseDoesNot) {
    listenToAll();
    for (GamepadButton b : {GamepadButton::LeftShoulder, GamepadButton::RightShoulder,
                            GamepadButton::LeftTrigger, GamepadButton::RightTrigger}) {
        // Each button starts from an empty record, so the three texts below belong to it alone. As
        // all actions are recorded, the exact match also shows that no other action reacts to
        // these buttons.
        rec.clear();
        input.feed({padDown(b)});
        input.feed({padUp(b)});
        EXPECT_EQ(rec.texts(), (Texts{"ClickMouse:started", "ClickMouse:performed", "ClickMouse:canceled"}));
    }
    // The mouse reaches the play controller through the frame's button state, not ClickMouse.
    rec.clear();
    // One event carries both the button and the position: Attack and Click hear the left button,
    // Point hears the position. ClickMouse is missing because it has gamepad bindings only.
    input.feed({mouse(K::MouseDown, {300, 400})});
    EXPECT_EQ(performedNames(), (Texts{"Attack", "Point", "Click"}));
    // The button state and position are read straight from the InputSystem and still hold after
    // feed has returned.
    EXPECT_TRUE(input.mousePressedThisFrame(MouseButton::Left));
    EXPECT_EQ(input.mousePosition(), (Vec2{300, 400}));
}

TEST_F(MyControlTest, TouchPressLiftAndMovesReachTouchAndTouchPosition) {
    PlayerActions player = controls->Player();
    Texts seen;
    Vec2 touchScreenPosition;
    // The callbacks hold references to the locals above and stay subscribed, so nothing may be fed
    // to input after this body ends.
    player.Touch().performed.add([&](const CallbackContext&) { seen.push_back("Touch:performed"); });
    player.Touch().canceled.add([&](const CallbackContext&) { seen.push_back("Touch:canceled"); });
    player.TouchPosition().performed.add([&](const CallbackContext& c) {
        seen.push_back("TouchPosition:performed");
        touchScreenPosition = c.readVec2();
    });

    // A single touch down drives both actions, Touch before TouchPosition, so a Touch handler runs
    // before the position callback has delivered the new point.
    input.feed({touch(K::TouchDown, {640, 360})});
    EXPECT_EQ(seen, (Texts{"Touch:performed", "TouchPosition:performed"}));
    EXPECT_EQ(touchScreenPosition, (Vec2{640, 360}));
    seen.clear();
    // The moves go in as two batches and each gives its own performed. Touch stays quiet, since
    // the finger is already down, and the last position read is the newer one.
    input.feed({touch(K::TouchMove, {700, 380})});
    input.feed({touch(K::TouchMove, {720, 390})});
    EXPECT_EQ(seen, (Texts{"TouchPosition:performed", "TouchPosition:performed"}));
    EXPECT_EQ(touchScreenPosition, (Vec2{720, 390}));
    seen.clear();
    // Lifting gives no further TouchPosition performed, so touchScreenPosition keeps the last
    // point. A canceled of TouchPosition would not show here, as nothing listens for it.
    input.feed({touch(K::TouchUp, {720, 390})});
    EXPECT_EQ(seen, (Texts{"Touch:canceled"}));
}

// Counts its calls per operation name.
struct CountingHandler : IPlayerActions {
    // An operation that was never called has no entry at all, which lets a comparison of the whole
    // map prove that nothing else was called.
    std::map<std::string, int> calls;
    // The overrides ignore the phase of the context, so started, performed and canceled each add
    // one and a full press and release counts 3.
    void OnMove(const CallbackContext&) override { ++calls["Move"]; }
    void OnLook(const CallbackContext&) override { ++calls["Look"]; }
    void OnAttack(const CallbackContext&) override { ++calls["Attack"]; }
    void OnInteract(const CallbackContext&) override { ++calls["Interact"]; }
    void OnCrouch(const CallbackContext&) override { ++calls["Crouch"]; }
    void OnJump(const CallbackContext&) override { ++calls["Jump"]; }
    void OnPrevious(const CallbackContext&) override { ++calls["Previous"]; }
    void OnNext(const CallbackContext&) override { ++calls["Next"]; }
    void OnSprint(const CallbackContext&) override { ++calls["Sprint"]; }
    void OnClickMouse(const CallbackContext&) override { ++calls["ClickMouse"]; }
    void OnTouch(const CallbackContext&) override { ++calls["Touch"]; }
    void OnTouchPosition(const CallbackContext&) override { ++calls["TouchPosition"]; }
};

TEST_F(MyControlTest, HandlersAreSubscribedOnceAndTakenBackWhole) {
    CountingHandler first, second;
    PlayerActions player = controls->Player();
    player.AddHandlers(&first);
    // Adding the same handler again and adding null must both change nothing: a double
    // subscription would make the count below 6 instead of 3.
    player.AddHandlers(&first);
    player.AddHandlers(nullptr);
    // Press and release are fed apart, so each is handled as a separate update.
    auto pressAndRelease = [&](GamepadButton b) {
        input.feed({padDown(b)});
        input.feed({padUp(b)});
    };
    pressAndRelease(GamepadButton::DpadRight);
    EXPECT_EQ(first.calls, (std::map<std::string, int>{{"Next", 3}})); // started, performed, canceled

    // Drops the handlers held so far before adding the new one, so first hears nothing of the next
    // press.
    player.ReplaceHandlers(&second);
    pressAndRelease(GamepadButton::North);
    // Asked with count because the index operator would insert a zero entry for the missing name.
    EXPECT_EQ(first.calls.count("Interact"), 0u);
    EXPECT_EQ(second.calls["Interact"], 3);

    player.RemoveHandlers(&first); // not in the list: nothing happens
    player.RemoveHandlers(&second);
    pressAndRelease(GamepadButton::North);
    // Still 3 from the press before the removal; a subscription left behind would have made it 6.
    EXPECT_EQ(second.calls["Interact"], 3);
    // Looks at the event itself, so a leftover that happened not to count would show as well. This
    // works because the test never calls listenToAll, whose recorder would be a subscriber too.
    EXPECT_TRUE(player.Interact().started.empty());
}

TEST_F(MyControlTest, SchemesAreLookedUpOnceEach) {
    // Creating and enabling the controls has looked up no scheme yet; each lookup waits for the
    // first call of its accessor.
    EXPECT_EQ(controls->schemeLookupCount(), 0);
    const ControlScheme& gamepad = controls->GamepadScheme();
    // The second call returns the same object, and the count below stays at 1, so the result of
    // the first lookup is kept.
    EXPECT_EQ(&controls->GamepadScheme(), &gamepad);
    EXPECT_EQ(controls->schemeLookupCount(), 1);
    EXPECT_EQ(gamepad.name, "Gamepad");
    EXPECT_EQ(controls->KeyboardMouseScheme().devices.size(), 2u);
    EXPECT_EQ(controls->XRScheme().devices[0].devicePath, "<XRController>");
    // Three different schemes were asked for in four calls to Gamepad, Keyboard&Mouse and XR
    // accessors, and only the first call for each one counts.
    EXPECT_EQ(controls->schemeLookupCount(), 3);
}

TEST_F(MyControlTest, DisabledMapsAreSilent) {
    listenToAll();
    // Maps are switched one by one: this silences Player and leaves UI listening. The south
    // button, which performs four actions when both maps are on, then performs only Submit and
    // Click.
    controls->Player().DisableMap();
    EXPECT_FALSE(controls->Player().IsMapEnabled());
    EXPECT_TRUE(controls->UI().IsMapEnabled());
    input.feed({padDown(GamepadButton::South)});
    EXPECT_EQ(performedNames(), (Texts{"Submit", "Click"}));

    controls->Disable();
    // Cleared after Disable, so the performed texts of the earlier press do not count against the
    // silence expected below.
    rec.clear();
    // Each of these would perform something with the maps enabled: the release Click, the touch
    // Touch and TouchPosition, the space key Jump.
    input.feed({padUp(GamepadButton::South), touch(K::TouchDown, {5, 5}), key(K::KeyDown, "space")});
    EXPECT_EQ(performedNames(), Texts{});
    EXPECT_FALSE(controls->UI().IsMapEnabled());
}

TEST_F(MyControlTest, TypedAccessorsReachTheNamedActions) {
    PlayerActions player = controls->Player();
    UIActions ui = controls->UI();
    // Addresses are compared, not names, so the accessor must return the very map that the asset
    // holds and not a copy of it.
    EXPECT_EQ(&player.GetMap(), controls->asset().findMap("Player"));
    EXPECT_EQ(&ui.ToMap(), controls->asset().findMap("UI"));
    // This list and the pointer array after it are matched by index. A new action has to go into
    // both at the same place, and the loop runs over the length of the names.
    const Texts playerNames = {"Move",     "Look", "Attack", "Interact",   "Crouch", "Jump",
                               "Previous", "Next", "Sprint", "ClickMouse", "Touch",  "TouchPosition"};
    const InputAction* playerActions[] = {&player.Move(),       &player.Look(),   &player.Attack(),
                                          &player.Interact(),   &player.Crouch(), &player.Jump(),
                                          &player.Previous(),   &player.Next(),   &player.Sprint(),
                                          &player.ClickMouse(), &player.Touch(),  &player.TouchPosition()};
    for (std::size_t i = 0; i < playerNames.size(); ++i) {
        EXPECT_EQ(playerActions[i]->name(), playerNames[i]);
        // The action's own map must be the one the accessor object hands out, which ties each
        // action to Player and not to a namesake elsewhere.
        EXPECT_EQ(&player.GetMap(), &playerActions[i]->map());
    }
    const Texts uiNames = {"Navigate",
                           "Submit",
                           "Cancel",
                           "Point",
                           "Click",
                           "RightClick",
                           "MiddleClick",
                           "ScrollWheel",
                           "TrackedDevicePosition",
                           "TrackedDeviceOrientation"};
    const InputAction* uiActions[] = {&ui.Navigate(),
                                      &ui.Submit(),
                                      &ui.Cancel(),
                                      &ui.Point(),
                                      &ui.Click(),
                                      &ui.RightClick(),
                                      &ui.MiddleClick(),
                                      &ui.ScrollWheel(),
                                      &ui.TrackedDevicePosition(),
                                      &ui.TrackedDeviceOrientation()};
    for (std::size_t i = 0; i < uiNames.size(); ++i)
        EXPECT_EQ(uiActions[i]->name(), uiNames[i]);
    // The path form is map name, slash, action name, and it must lead to the same object as the
    // typed accessor.
    EXPECT_EQ(controls->findAction("UI/Click"), &ui.Click());
    EXPECT_TRUE(controls->contains(player.Jump()));
}

// The embedded description with one change made to it.
std::string alteredDescription(const std::function<void(nlohmann::json&)>& change) {
    // Parsed anew at each call, so the change made for one case never reaches the next.
    nlohmann::json doc = nlohmann::json::parse(myControlDescription());
    change(doc);
    // The dump is the same data without the layout of the original text, which is enough for cases
    // that only look at the content.
    return doc.dump();
}

TEST(MyControlCreation, FailsClearlyWhenAMapOrActionIsMissing) {
    struct Case {
        std::string description;
        std::string message;
    };
    // The changes go by position, in the order that the accessor test lists: map 0 is Player and
    // map 1 is UI, action 5 of Player is Jump and action 9 of UI is TrackedDeviceOrientation.
    // Reordering the description would make a case remove another action and miss its message. The
    // last case is cut off in the middle and fails before any map is looked for.
    const Case cases[] = {
        {alteredDescription([](nlohmann::json& d) { d["maps"].erase(1); }), "has no map \"UI\""},
        {alteredDescription([](nlohmann::json& d) { d["maps"][0]["name"] = "Hero"; }),
         "has no map \"Player\""},
        {alteredDescription([](nlohmann::json& d) { d["maps"][0]["actions"].erase(5); }),
         "has no action \"Jump\" in map \"Player\""},
        {alteredDescription([](nlohmann::json& d) { d["maps"][1]["actions"][9]["name"] = "Gaze"; }),
         "has no action \"TrackedDeviceOrientation\" in map \"UI\""},
        {"{\"maps\": ", "not a JSON object"},
    };
    for (const auto& c : cases) {
        InputSystem input;
        LogCapture log;
        std::string error;
        // Failure is told in three ways, all checked here: an empty result, the text in error, and
        // a line in the log.
        EXPECT_FALSE(MyControl::create(input, c.description, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // Bindings of a missing action may warn as well; the wrapper's own line names the fault.
        std::vector<std::string> own;
        for (const auto& line : log.lines())
            if (line.starts_with("MyControl: ")) own.push_back(line);
        // Stops here unless there is exactly one line, as the next check reads own[0].
        ASSERT_EQ(own.size(), 1u) << c.message;
        EXPECT_NE(own[0].find(c.message), std::string::npos) << own[0];
    }
}

// ---- The description itself ------------------------------------------------------------------

struct Row {
    // The three pointers own nothing. They point at string literals in the expected tables and
    // into the parsed document in the rows read from it.
    const char* action;
    const char* path;
    const char* groups;
};

// The rows borrow their text from map, so the document must outlive them. get_ref gives access to
// the stored strings; taking a copy with get would leave c_str pointing into a temporary that is
// already gone. A value that is not a string makes get_ref throw.
std::vector<Row> bindingRows(const nlohmann::json& map) {
    std::vector<Row> rows;
    for (const auto& b : map["bindings"])
        rows.push_back({b["action"].get_ref<const std::string&>().c_str(),
                        b["path"].get_ref<const std::string&>().c_str(),
                        b["groups"].get_ref<const std::string&>().c_str()});
    return rows;
}

void expectRows(const nlohmann::json& map, const std::vector<Row>& expected) {
    const auto rows = bindingRows(map);
    // The loop indexes both lists by the same i, so unequal lengths must end the comparison. The
    // ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Compares the characters, as the pointers on the two sides never match.
        EXPECT_STREQ(rows[i].action, expected[i].action) << "binding " << i;
        EXPECT_STREQ(rows[i].path, expected[i].path) << "binding " << i;
        EXPECT_STREQ(rows[i].groups, expected[i].groups) << "binding " << i;
    }
}

constexpr const char* KM = "Keyboard&Mouse";

TEST(MyControlDescription, HoldsThePlayerBindingsInStoredOrder) {
    // Held in a named variable for the whole test because player is a reference into it.
    const auto doc = nlohmann::json::parse(myControlDescription());
    const auto& player = doc["maps"][0];
    ASSERT_EQ(player["name"], "Player");
    // The order is part of what is checked. A composite comes before its parts: "Dpad" at index 1
    // heads the eight keyboard rows at 2 to 9. Groups are compared as plain text, so
    // "Joystick;Gamepad" and "Gamepad;Joystick" count as different even though they name the same
    // two groups.
    expectRows(player, {{"Move", "<Gamepad>/leftStick", "Gamepad"},
                        {"Move", "Dpad", ""},
                        {"Move", "<Keyboard>/w", KM},
                        {"Move", "<Keyboard>/upArrow", KM},
                        {"Move", "<Keyboard>/s", KM},
                        {"Move", "<Keyboard>/downArrow", KM},
                        {"Move", "<Keyboard>/a", KM},
                        {"Move", "<Keyboard>/leftArrow", KM},
                        {"Move", "<Keyboard>/d", KM},
                        {"Move", "<Keyboard>/rightArrow", KM},
                        {"Move", "<XRController>/{Primary2DAxis}", "XR"},
                        {"Move", "<Joystick>/stick", "Joystick"},
                        {"Look", "<Gamepad>/rightStick", "Gamepad"},
                        {"Look", "<Pointer>/delta", "Keyboard&Mouse;Touch"},
                        {"Look", "<Joystick>/{Hatswitch}", "Joystick"},
                        {"Attack", "<Gamepad>/buttonWest", "Gamepad"},
                        {"Attack", "<Mouse>/leftButton", KM},
                        {"Attack", "<Touchscreen>/primaryTouch/tap", "Touch"},
                        {"Attack", "<Joystick>/trigger", "Joystick"},
                        {"Attack", "<XRController>/{PrimaryAction}", "XR"},
                        {"Attack", "<Keyboard>/enter", KM},
                        {"Next", "<Keyboard>/2", KM},
                        {"Next", "<Gamepad>/dpad/right", "Gamepad"},
                        {"Sprint", "<Keyboard>/leftShift", KM},
                        {"Sprint", "<Gamepad>/leftStickPress", "Gamepad"},
                        {"Sprint", "<XRController>/trigger", "XR"},
                        {"Jump", "<Keyboard>/space", KM},
                        {"Jump", "<Gamepad>/buttonSouth", "Gamepad"},
                        {"Jump", "<XRController>/secondaryButton", "XR"},
                        {"Previous", "<Keyboard>/1", KM},
                        {"Previous", "<Gamepad>/dpad/left", "Gamepad"},
                        {"Interact", "<Keyboard>/e", KM},
                        {"Interact", "<Gamepad>/buttonNorth", "Gamepad"},
                        {"Crouch", "<Gamepad>/buttonEast", "Gamepad"},
                        {"Crouch", "<Keyboard>/c", KM},
                        {"ClickMouse", "<Gamepad>/rightShoulder", "Joystick;Gamepad"},
                        {"ClickMouse", "<Gamepad>/leftShoulder", "Joystick;Gamepad"},
                        {"ClickMouse", "<Gamepad>/leftTrigger", "Joystick;Gamepad"},
                        {"ClickMouse", "<Gamepad>/rightTrigger", "Joystick;Gamepad"},
                        {"ClickMouse", "<Gamepad>/buttonSouth", "Gamepad;Joystick"},
                        {"Touch", "<Touchscreen>/Press", ""},
                        {"TouchPosition", "<Touchscreen>/position", ""}});
}

TEST(MyControlDescription, HoldsTheUIBindingsInStoredOrder) {
    const auto doc = nlohmann::json::parse(myControlDescription());
    const auto& ui = doc["maps"][1];
    ASSERT_EQ(ui["name"], "UI");
    const char* all = "Keyboard&Mouse;Gamepad;Touch;Joystick;XR";
    // The three "2DVector" rows are composite heads at index 0, 10 and 15, each followed by its
    // parts. The "<Gamepad>/dpad" row at index 9 is what separates the eight stick rows from the
    // second head. Inserting a row shifts these positions, which another test reads by number.
    expectRows(ui, {{"Navigate", "2DVector", ""},
                    {"Navigate", "<Gamepad>/leftStick/up", "Gamepad"},
                    {"Navigate", "<Gamepad>/rightStick/up", "Gamepad"},
                    {"Navigate", "<Gamepad>/leftStick/down", "Gamepad"},
                    {"Navigate", "<Gamepad>/rightStick/down", "Gamepad"},
                    {"Navigate", "<Gamepad>/leftStick/left", "Gamepad"},
                    {"Navigate", "<Gamepad>/rightStick/left", "Gamepad"},
                    {"Navigate", "<Gamepad>/leftStick/right", "Gamepad"},
                    {"Navigate", "<Gamepad>/rightStick/right", "Gamepad"},
                    {"Navigate", "<Gamepad>/dpad", "Gamepad"},
                    {"Navigate", "2DVector", ""},
                    {"Navigate", "<Joystick>/stick/up", "Joystick"},
                    {"Navigate", "<Joystick>/stick/down", "Joystick"},
                    {"Navigate", "<Joystick>/stick/left", "Joystick"},
                    {"Navigate", "<Joystick>/stick/right", "Joystick"},
                    {"Navigate", "2DVector", ""},
                    {"Navigate", "<Keyboard>/w", KM},
                    {"Navigate", "<Keyboard>/upArrow", KM},
                    {"Navigate", "<Keyboard>/s", KM},
                    {"Navigate", "<Keyboard>/downArrow", KM},
                    {"Navigate", "<Keyboard>/a", KM},
                    {"Navigate", "<Keyboard>/leftArrow", KM},
                    {"Navigate", "<Keyboard>/d", KM},
                    {"Navigate", "<Keyboard>/rightArrow", KM},
                    {"Submit", "*/{Submit}", all},
                    {"Cancel", "*/{Cancel}", all},
                    {"Point", "<Mouse>/position", KM},
                    {"Point", "<Pen>/position", KM},
                    {"Point", "<Touchscreen>/touch*/position", "Touch"},
                    {"Click", "<Pen>/tip", KM},
                    {"Click", "<Touchscreen>/touch*/press", "Touch"},
                    {"Click", "<XRController>/trigger", "XR"},
                    {"Click", "<Gamepad>/buttonSouth", ""},
                    {"Click", "<Mouse>/leftButton", KM},
                    {"ScrollWheel", "<Mouse>/scroll", KM},
                    {"RightClick", "<Mouse>/rightButton", KM},
                    {"MiddleClick", "<Mouse>/middleButton", KM},
                    {"TrackedDevicePosition", "<XRController>/devicePosition", "XR"},
                    {"TrackedDeviceOrientation", "<XRController>/deviceRotation", "XR"}});
}

TEST(MyControlDescription, ActionsCompositesIdsAndSchemesAreWellFormed) {
    const std::string text(myControlDescription());
    // Opened as binary so that line endings are not translated and the comparison is byte for
    // byte. A file that cannot be opened gives an empty text, which then differs from the embedded
    // one.
    std::ifstream file(std::string(MURKHOLD_CONTENT_DIR) + "/input/MyControl.json", std::ios::binary);
    std::stringstream onDisk;
    onDisk << file.rdbuf();
    EXPECT_EQ(text, onDisk.str()) << "the embedded description is not the content file";

    const auto doc = nlohmann::json::parse(text);
    EXPECT_EQ(doc["name"], "MyControl");

    // Every id is unique and in the 8-4-4-4-12 lower-case hexadecimal form.
    const std::regex idForm("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::set<std::string> ids;
    std::size_t idCount = 0;
    for (const auto& map : doc["maps"])
        for (const auto* list : {&map["actions"], &map["bindings"]})
            for (const auto& item : *list) {
                const std::string id = item["id"];
                // regex_match has to cover the whole string, so the pattern needs no anchors and
                // extra characters before or after an id fail.
                EXPECT_TRUE(std::regex_match(id, idForm)) << id;
                ids.insert(id);
                ++idCount;
                EXPECT_EQ(item["processors"], "");
            }
    // The ids of the maps go into the same set, so a map may not share an id with an action or a
    // binding either.
    for (const auto& map : doc["maps"]) {
        ids.insert(map["id"].get<std::string>());
        ++idCount;
    }
    // The set swallows duplicates while idCount counts them, so one repeated id leaves the set one
    // short.
    EXPECT_EQ(ids.size(), idCount);
    // 22 actions are 12 of Player and 10 of UI, 81 bindings are 42 and 39, and 2 are the maps
    // themselves: 105 ids. Adding an action or a binding means changing this sum along with the
    // tables above.
    EXPECT_EQ(idCount, 22u + 81u + 2u);

    // Action kinds in table order: type, expected control type, initial state check, interactions.
    const auto& player = doc["maps"][0]["actions"];
    // The numbers follow the stored order of the actions: 0 is Move, 3 Interact, 4 Crouch and 11
    // TouchPosition.
    EXPECT_EQ(player[0]["type"], "Value");
    EXPECT_EQ(player[0]["expectedControlType"], "Vector2");
    EXPECT_EQ(player[0]["initialStateCheck"], true);
    EXPECT_EQ(player[3]["interactions"], "Hold");
    EXPECT_EQ(player[4]["expectedControlType"], "Button");
    EXPECT_EQ(player[11]["type"], "Value");
    EXPECT_EQ(player[11]["initialStateCheck"], true);
    const auto& ui = doc["maps"][1]["actions"];
    // In the UI map 0 is Navigate, 1 Submit, 3 Point, 8 TrackedDevicePosition and 9
    // TrackedDeviceOrientation.
    EXPECT_EQ(ui[0]["type"], "PassThrough");
    EXPECT_EQ(ui[1]["type"], "Button");
    EXPECT_EQ(ui[3]["initialStateCheck"], true);
    EXPECT_EQ(ui[8]["expectedControlType"], "Vector3");
    EXPECT_EQ(ui[9]["expectedControlType"], "Quaternion");
    for (const auto& map : doc["maps"])
        for (const auto& b : map["bindings"])
            EXPECT_EQ(b["interactions"], "");

    // Composites carry their name, and their parts are named by direction.
    const auto& wasd = doc["maps"][0]["bindings"][1];
    EXPECT_EQ(wasd["name"], "WASD");
    EXPECT_TRUE(wasd["isComposite"].get<bool>());
    // Each direction appears twice because two keys serve it, as w and the up arrow do for up.
    const char* directions[] = {"up", "up", "down", "down", "left", "left", "right", "right"};
    for (int i = 0; i < 8; ++i) {
        // The parts follow directly after the head at index 1, so i = 0 reads binding 2, the w
        // key, and i = 7 reads binding 9, the right arrow.
        const auto& part = doc["maps"][0]["bindings"][2 + i];
        EXPECT_EQ(part["name"], directions[i]);
        EXPECT_TRUE(part["isPartOfComposite"].get<bool>());
    }
    const auto& uiBindings = doc["maps"][1]["bindings"];
    EXPECT_EQ(uiBindings[0]["name"], "Gamepad");
    EXPECT_EQ(uiBindings[10]["name"], "Joystick");
    EXPECT_EQ(uiBindings[15]["name"], "Keyboard");

    // The names double as binding groups, the same words that the groups column of the binding
    // rows uses. A scheme renamed here without its bindings would no longer match them.
    const std::vector<std::pair<std::string, std::vector<std::string>>> schemes = {
        {"Keyboard&Mouse", {"<Keyboard>", "<Mouse>"}},
        {"Gamepad", {"<Gamepad>"}},
        {"Touch", {"<Touchscreen>"}},
        {"Joystick", {"<Joystick>"}},
        {"XR", {"<XRController>"}}};
    // Guards the indexing by position below; the inner ASSERT does the same for the devices of
    // each scheme.
    ASSERT_EQ(doc["controlSchemes"].size(), schemes.size());
    for (std::size_t i = 0; i < schemes.size(); ++i) {
        const auto& s = doc["controlSchemes"][i];
        EXPECT_EQ(s["name"], schemes[i].first);
        EXPECT_EQ(s["bindingGroup"], schemes[i].first);
        ASSERT_EQ(s["devices"].size(), schemes[i].second.size());
        for (std::size_t d = 0; d < schemes[i].second.size(); ++d) {
            EXPECT_EQ(s["devices"][d]["devicePath"], schemes[i].second[d]);
            EXPECT_EQ(s["devices"][d]["isOptional"], false);
            EXPECT_EQ(s["devices"][d]["isOR"], false);
        }
    }
}

TEST(MyControlDescription, BuildsWithoutWarnings) {
    // Must exist before create runs, since the lines to be caught are logged while the controls
    // are built.
    LogCapture log;
    InputSystem input;
    EXPECT_TRUE(MyControl::create(input));
    // The message is only evaluated when the check fails, so front is never called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

} // namespace
} // namespace mk
