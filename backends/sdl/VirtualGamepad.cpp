#include "backends/sdl/VirtualGamepad.h"
#include "engine/platform/Log.h"
#include <SDL.h>
#include <string>
#include <utility>

namespace mk {
namespace {

// SDL gives a virtual game controller a mapping that numbers its joystick buttons and axes in
// SDL's own controller order (button 0 is A, the south face button; axes 4 and 5 the triggers,
// which start let go), so a controller button's number is the joystick button to set.
constexpr std::pair<GamepadButton, SDL_GameControllerButton> kButtons[] = {
    {GamepadButton::South, SDL_CONTROLLER_BUTTON_A},
    {GamepadButton::East, SDL_CONTROLLER_BUTTON_B},
    {GamepadButton::West, SDL_CONTROLLER_BUTTON_X},
    {GamepadButton::North, SDL_CONTROLLER_BUTTON_Y},
    {GamepadButton::LeftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {GamepadButton::RightShoulder, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {GamepadButton::LeftStick, SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {GamepadButton::RightStick, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {GamepadButton::DpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {GamepadButton::DpadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {GamepadButton::DpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {GamepadButton::DpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {GamepadButton::Start, SDL_CONTROLLER_BUTTON_START},
    {GamepadButton::Back, SDL_CONTROLLER_BUTTON_BACK},
};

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
        result =
            SDL_JoystickSetVirtualAxis(joystick_, axis, down ? SDL_JOYSTICK_AXIS_MAX : SDL_JOYSTICK_AXIS_MIN);
    } else {
        for (const auto& [ours, sdl] : kButtons)
            if (ours == button)
                result = SDL_JoystickSetVirtualButton(joystick_, sdl, down ? SDL_PRESSED : SDL_RELEASED);
    }
    if (result != 0) logWarning(std::string("cannot set the virtual gamepad: ") + SDL_GetError());
}

} // namespace mk
