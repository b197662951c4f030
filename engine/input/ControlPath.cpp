/*
 * Splits a path into a device layout and a control name, then looks the name up among that
 * device's controls. The whole path is lower-cased first, so the per-device functions compare
 * against lower-case names alone. The result is a usable control, Never with recognized true for a
 * device or usage the host lacks, or Never with recognized false for a malformed path or a control
 * the device does not have. Nothing is kept between calls.
 */
#include "engine/input/ControlPath.h"
#include "engine/input/TextCase.h"
#include <array>
#include <utility>

namespace mk {
namespace {

ParsedControl make(ControlKind kind, int index = 0) {
    return {{kind, {}, index}, true};
}
// The empty braces leave the kind at Never, so a caller that ignores the flag still gets a control
// that reads as rest.
ParsedControl unknownControl() {
    return {{}, false};
}

ParsedControl mouseControl(const std::string& c) {
    if (c == "leftbutton") return make(ControlKind::MouseButton, int(MouseButton::Left));
    if (c == "rightbutton") return make(ControlKind::MouseButton, int(MouseButton::Right));
    if (c == "middlebutton") return make(ControlKind::MouseButton, int(MouseButton::Middle));
    if (c == "position") return make(ControlKind::MousePosition);
    if (c == "scroll") return make(ControlKind::MouseScroll);
    return unknownControl();
}

ParsedControl gamepadControl(const std::string& c) {
    static const std::array<std::pair<const char*, GamepadButton>, 16> buttons = {{
        {"buttonsouth", GamepadButton::South},
        {"buttoneast", GamepadButton::East},
        {"buttonwest", GamepadButton::West},
        {"buttonnorth", GamepadButton::North},
        {"leftshoulder", GamepadButton::LeftShoulder},
        {"rightshoulder", GamepadButton::RightShoulder},
        {"leftstickpress", GamepadButton::LeftStick},
        {"rightstickpress", GamepadButton::RightStick},
        {"dpad/up", GamepadButton::DpadUp},
        {"dpad/down", GamepadButton::DpadDown},
        {"dpad/left", GamepadButton::DpadLeft},
        {"dpad/right", GamepadButton::DpadRight},
        {"start", GamepadButton::Start},
        {"select", GamepadButton::Back},
        {"{submit}", GamepadButton::South},
        {"{cancel}", GamepadButton::East},
    }};
    // The whole name must match, so "dpad/up" is a button here while plain "dpad" goes on to the
    // vector control below.
    for (const auto& [name, button] : buttons)
        if (c == name) return make(ControlKind::PadButton, int(button));
    if (c == "lefttrigger") return make(ControlKind::PadTrigger, 0);
    if (c == "righttrigger") return make(ControlKind::PadTrigger, 1);
    if (c == "dpad") return make(ControlKind::PadDpad);
    static const std::array<const char*, 4> directions = {"up", "down", "left", "right"};
    for (int stick = 0; stick < 2; ++stick) {
        const std::string base = stick == 0 ? "leftstick" : "rightstick";
        if (c == base) return make(ControlKind::PadStick, stick);
        // "rightstick/left" gives stick 1 and d 2, so index 6. DeviceState::read takes it apart
        // with / 4 and % 4, which ties the order of directions to its along array.
        for (int d = 0; d < 4; ++d)
            if (c == base + "/" + directions[std::size_t(d)])
                return make(ControlKind::PadStickDirection, stick * 4 + d);
    }
    return unknownControl();
}

ParsedControl touchControl(const std::string& c) {
    if (c == "press" || c == "primarytouch/press") return make(ControlKind::TouchPress);
    if (c == "position" || c == "primarytouch/position") return make(ControlKind::TouchPosition);
    if (c == "primarytouch/tap") return make(ControlKind::TouchTap);
    if (c == "touch*/press") return make(ControlKind::AnyTouchPress);
    if (c == "touch*/position") return make(ControlKind::AnyTouchPosition);
    return unknownControl();
}

} // namespace

ParsedControl parseControlPath(std::string_view path) {
    const std::string p = lowerAscii(path);
    std::string layout;
    std::string control;
    if (p.size() > 2 && p[0] == '<') {
        const auto close = p.find('>');
        // A slash must follow the bracket directly. In "<gamepad>/buttonsouth" close is 8, so the
        // layout is the 7 characters from 1 and the control starts at 10.
        if (close == std::string::npos || close + 1 >= p.size() || p[close + 1] != '/')
            return unknownControl();
        layout = p.substr(1, close - 1);
        control = p.substr(close + 2);
    } else if (p.rfind("*/", 0) == 0) {
        layout = "*";
        control = p.substr(2);
    } else {
        return unknownControl();
    }
    // Tested before the layout, so "<XRController>/" counts as unrecognized although its device
    // alone would give Never.
    if (control.empty()) return unknownControl();

    if (layout == "*") {
        if (control == "{submit}") return make(ControlKind::Submit);
        if (control == "{cancel}") return make(ControlKind::Cancel);
        return make(ControlKind::Never); // a usage none of our devices offers
    }
    // Key names are not checked, so a misspelt one brings no warning. The name stays in lower case
    // because DeviceState stores held keys that way and compares them exactly.
    if (layout == "keyboard") return {{ControlKind::Key, control, 0}, true};
    if (layout == "mouse") return mouseControl(control);
    if (layout == "pointer") return control == "delta" ? make(ControlKind::PointerDelta) : unknownControl();
    if (layout == "gamepad") return gamepadControl(control);
    if (layout == "touchscreen") return touchControl(control);
    return make(ControlKind::Never); // XR controller, joystick, pen, ...: never present
}

} // namespace mk
