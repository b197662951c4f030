/*
 * Supplies the input tests with host events, JSON descriptions and a record of notices. The event
 * builders fill only the fields their kind needs, and the tests pass the results to the input
 * system in frames. Small specs go through describe(), which returns the text an action asset is
 * built from. A recorder then subscribes to actions of that asset and keeps their notices in order
 * of delivery, so it has to listen before the input it should see.
 */
#pragma once
// Host input events as tests write them, small descriptions, and a recorder of action notices.
#include "engine/input/InputAction.h"
#include "engine/platform/Host.h"
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace mk::test {

// The other builders start here, so a field they leave alone has the default of the event type.
inline InputEvent event(InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
}
inline InputEvent padDown(GamepadButton b, int pad = 1) {
    auto e = event(InputEvent::Kind::GamepadDown);
    e.button = b;
    e.device = pad;
    return e;
}
// Built from the matching press, so button and pad are filled the same way and only the kind
// differs.
inline InputEvent padUp(GamepadButton b, int pad = 1) {
    auto e = padDown(b, pad);
    e.kind = InputEvent::Kind::GamepadUp;
    return e;
}
inline InputEvent padAxis(GamepadAxis axis, float value, int pad = 1) {
    auto e = event(InputEvent::Kind::GamepadAxisMove);
    e.axis = axis;
    e.value = value;
    e.device = pad;
    return e;
}
inline InputEvent device(InputEvent::Kind kind, int pad) {
    auto e = event(kind);
    e.device = pad;
    return e;
}
inline InputEvent key(InputEvent::Kind kind, std::string name) {
    auto e = event(kind);
    e.key = std::move(name);
    return e;
}
inline InputEvent mouse(InputEvent::Kind kind, Vec2 at, MouseButton b = MouseButton::Left) {
    auto e = event(kind);
    e.position = at;
    e.mouseButton = b;
    return e;
}
// Position and delta are set independently. Neither is worked out from the other or from an
// earlier event, so a test states both.
inline InputEvent mouseMove(Vec2 at, Vec2 delta) {
    auto e = mouse(InputEvent::Kind::MouseMove, at);
    e.delta = delta;
    return e;
}
inline InputEvent wheel(Vec2 delta) {
    auto e = event(InputEvent::Kind::MouseWheel);
    e.delta = delta;
    return e;
}
// The device field carries the finger number here, where the gamepad builders put the pad's id.
inline InputEvent touch(InputEvent::Kind kind, Vec2 at, int finger = 0) {
    auto e = event(InputEvent::Kind::TouchDown);
    e.kind = kind;
    e.position = at;
    e.device = finger;
    return e;
}

// Tests fill these specs by position, so the order of the fields is part of their use: {"Fire"} is
// a button without an initial state check.
struct ActionSpec {
    std::string name{};
    std::string type = "Button";
    bool initialStateCheck = false;
};
// A composite comes first and its parts follow it, as in "WASD" and then "up". The order given
// here is the order in the description.
struct BindingSpec {
    std::string action{};
    std::string path{};
    std::string groups{};
    std::string name{};
    bool isComposite = false;
    bool isPartOfComposite = false;
};

// A one-map description ("Test") with made-up but well-formed ids.
inline std::string describe(const std::vector<ActionSpec>& actions,
                            const std::vector<BindingSpec>& bindings) {
    // Numbering starts again with every call, so equal specs give equal ids. The map takes 1, then
    // the actions, then the bindings: with three actions these get 2 to 4 and the first binding
    // gets 5.
    int serial = 0;
    auto id = [&serial] {
        // The id takes 24 characters of prefix and 12 digits, 36 in all, plus the closing zero, so
        // 40 is enough.
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "00000000-0000-4000-8000-%012d", ++serial);
        return std::string(buffer);
    };
    nlohmann::json map = {{"name", "Test"},
                          {"id", id()},
                          {"actions", nlohmann::json::array()},
                          {"bindings", nlohmann::json::array()}};
    for (const auto& a : actions)
        map["actions"].push_back({{"name", a.name},
                                  {"type", a.type},
                                  {"id", id()},
                                  {"expectedControlType", ""},
                                  {"processors", ""},
                                  {"interactions", ""},
                                  {"initialStateCheck", a.initialStateCheck}});
    // The action name is copied without checking that such an action exists, which lets a test
    // describe a binding to an unknown one.
    for (const auto& b : bindings)
        map["bindings"].push_back({{"name", b.name},
                                   {"id", id()},
                                   {"path", b.path},
                                   {"interactions", ""},
                                   {"processors", ""},
                                   {"groups", b.groups},
                                   {"action", b.action},
                                   {"isComposite", b.isComposite},
                                   {"isPartOfComposite", b.isPartOfComposite}});
    // The explicit array() keeps the single map inside a list, which is the form "maps" must have.
    nlohmann::json doc = {{"name", "TestControls"}, {"maps", nlohmann::json::array({map})}};
    // Every description gets this one scheme, whatever groups its bindings name.
    doc["controlSchemes"] = nlohmann::json::array(
        {{{"name", "Gamepad"},
          {"bindingGroup", "Gamepad"},
          {"devices", {{{"devicePath", "<Gamepad>"}, {"isOptional", false}, {"isOR", false}}}}}});
    return doc.dump();
}

// Every notice of the actions it listens to, as "Action:phase" and with the value.
struct Recorder {
    struct Entry {
        std::string text;
        ActionValue value;
    };
    std::vector<Entry> entries;

    // The listeners hold the recorder's address and a reference to the action, so neither may move
    // or go away while notices can still come. The tokens are not kept, and listening twice to one
    // action would record each notice twice.
    void listen(InputAction& action) {
        action.started.add([this, &action](const CallbackContext& c) { note(action, "started", c); });
        action.performed.add([this, &action](const CallbackContext& c) { note(action, "performed", c); });
        action.canceled.add([this, &action](const CallbackContext& c) { note(action, "canceled", c); });
    }
    void note(const InputAction& action, const char* phase, const CallbackContext& c) {
        // The name goes into a new string, so the entries stay readable after the action is gone.
        entries.push_back({action.name() + ":" + phase, c.value});
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            out.push_back(e.text);
        return out;
    }
    // Drops the entries but not the subscriptions, so later notices are recorded from an empty
    // list.
    void clear() { entries.clear(); }
};

} // namespace mk::test
