#include "backends/sdl/VirtualGamepad.h"
#include "engine/platform/Log.h"
#include <SDL.h>
#include <string>

namespace mk {
namespace {

// SDL gives a virtual game controller a mapping that numbers its joystick buttons and axes in
// SDL's own controller order (button 0 is A, the south face button; axes 4 and 5 the triggers),
// so a controller button's number is the joystick button to set.
int sdlButton(GamepadButton button) {
    switch (button) {
    case GamepadButton::South:
        return SDL_CONTROLLER_BUTTON_A;
    case GamepadButton::East:
        return SDL_CONTROLLER_BUTTON_B;
    case GamepadButton::West:
        return SDL_CONTROLLER_BUTTON_X;
    case GamepadButton::North:
        return SDL_CONTROLLER_BUTTON_Y;
    case GamepadButton::LeftShoulder:
        return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case GamepadButton::RightShoulder:
        return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    case GamepadButton::LeftStick:
        return SDL_CONTROLLER_BUTTON_LEFTSTICK;
    case GamepadButton::RightStick:
        return SDL_CONTROLLER_BUTTON_RIGHTSTICK;
    case GamepadButton::DpadUp:
        return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case GamepadButton::DpadDown:
        return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case GamepadButton::DpadLeft:
        return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case GamepadButton::DpadRight:
        return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case GamepadButton::Start:
        return SDL_CONTROLLER_BUTTON_START;
    case GamepadButton::Back:
        return SDL_CONTROLLER_BUTTON_BACK;
    case GamepadButton::LeftTrigger:
    case GamepadButton::RightTrigger:
        break;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

// The triggers' joystick axes span the whole range: the lowest value reads as let go, and the
// centre, where a new joystick's axes start, as half pulled.
constexpr Sint16 kTriggerRest = SDL_JOYSTICK_AXIS_MIN;
constexpr Sint16 kTriggerPulled = SDL_JOYSTICK_AXIS_MAX;

} // namespace

std::unique_ptr<VirtualGamepad> VirtualGamepad::attach() {
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) {
        logWarning("cannot plug in a virtual gamepad: SDL's joysticks are not started");
        return nullptr;
    }
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) {
        logWarning(std::string("cannot plug in a virtual gamepad: ") + SDL_GetError());
        return nullptr;
    }
    // Its buttons are set through an open joystick.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) {
        logWarning(std::string("cannot open the virtual gamepad: ") + SDL_GetError());
        SDL_JoystickDetachVirtual(index);
        return nullptr;
    }
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, kTriggerRest);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kTriggerRest);
    const int instance = int(SDL_JoystickInstanceID(joystick));
    return std::unique_ptr<VirtualGamepad>(new VirtualGamepad(joystick, instance));
}

VirtualGamepad::VirtualGamepad(_SDL_Joystick* joystick, int instance)
    : joystick_(joystick), instance_(instance) {}

// Shutting SDL down closes and unplugs every joystick, and a restarted SDL never knew this one.
bool VirtualGamepad::plugged() const {
    return SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_JoystickFromInstanceID(instance_) == joystick_;
}

VirtualGamepad::~VirtualGamepad() {
    if (!plugged()) return;
    SDL_JoystickClose(joystick_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (int(SDL_JoystickGetDeviceInstanceID(i)) == instance_) {
            SDL_JoystickDetachVirtual(i); // device numbers shift as pads come and go
            return;
        }
}

void VirtualGamepad::press(GamepadButton button) {
    set(button, true);
}

void VirtualGamepad::release(GamepadButton button) {
    set(button, false);
}

void VirtualGamepad::set(GamepadButton button, bool down) {
    if (!plugged()) {
        logWarning("the virtual gamepad is gone with SDL; its buttons are not set");
        return;
    }
    int result = 0;
    if (button == GamepadButton::LeftTrigger || button == GamepadButton::RightTrigger) {
        const int axis = button == GamepadButton::LeftTrigger ? SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                                              : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        result = SDL_JoystickSetVirtualAxis(joystick_, axis, down ? kTriggerPulled : kTriggerRest);
    } else {
        result =
            SDL_JoystickSetVirtualButton(joystick_, sdlButton(button), down ? SDL_PRESSED : SDL_RELEASED);
    }
    if (result != 0) logWarning(std::string("cannot set the virtual gamepad: ") + SDL_GetError());
}

} // namespace mk
