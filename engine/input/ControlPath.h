#pragma once
// Control paths ("<Gamepad>/buttonSouth", "*/{Submit}") resolved against the host's devices.
#include "engine/platform/Host.h"
#include <string>
#include <string_view>

namespace mk {

// One device the host delivers input from. Keyboard, mouse and touchscreen have id 0;
// gamepads carry the host's instance number.
struct InputDevice {
    std::string layout; // "Keyboard", "Mouse", "Touchscreen", "Gamepad"
    int id = 0;
    bool operator==(const InputDevice&) const = default;
};

enum class InputDeviceChange { Added, Removed };

enum class ControlKind {
    Never, // a device we do not have, or a control it lacks
    Key,
    MouseButton,
    MousePosition,
    MouseScroll,
    PointerDelta, // mouse motion and primary-touch motion of this frame
    PadButton,
    PadTrigger,        // index 0 left, 1 right: the button or the axis, whichever is further
    PadStick,          // index 0 left, 1 right; y up
    PadStickDirection, // index = stick * 4 + direction (0 up, 1 down, 2 left, 3 right)
    PadDpad,
    TouchPress,    // the primary touch is down
    TouchPosition, // the primary touch's last position
    TouchTap,      // the primary touch has just been lifted without travelling
    AnyTouchPress,
    AnyTouchPosition, // the position of whichever touch changed last
    Submit,           // enter or a gamepad's south button
    Cancel            // escape or a gamepad's east button
};

struct Control {
    ControlKind kind = ControlKind::Never;
    std::string key; // Key: lower-case key name
    int index = 0;   // MouseButton, PadButton, PadTrigger, PadStick, PadStickDirection
};

struct ParsedControl {
    Control control;
    bool recognized = true; // false: one of our devices, but a control it does not have
};

// Paths of devices the host does not have (XR controllers, joysticks, pens) parse as Never.
ParsedControl parseControlPath(std::string_view path);

} // namespace mk
