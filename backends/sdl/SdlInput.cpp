/*
 * Turns SDL's event queue into the engine's input events. poll empties the queue and hands each
 * event to translate, which appends to the caller's list, calls one of the host's handlers, does
 * both for a quit, or drops the event. Two things are remembered between events: the open gamepads
 * with their trigger states, and the small numbers given to fingers that are down. Mouse and touch
 * positions both come out in drawable pixels, though SDL reports them in different units.
 */
#include "backends/sdl/SdlInput.h"
#include "backends/sdl/KeyNames.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/platform/Log.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <utility>

namespace mk::sdl {
namespace {

// Between the two limits a trigger keeps its state: 0.55 presses it, falling to 0.45 still holds
// it, and 0.39 releases it.
constexpr float kTriggerPress = 0.5f;   // a trigger past this counts as pressed
constexpr float kTriggerRelease = 0.4f; // and as released below this, so it does not chatter

// A small table from SDL's numbers to the engine's values, searched in order. find writes to out
// only on a match; false means the engine has no such button or axis, and translate then drops the
// event.
template <typename T, size_t N> struct Pairs {
    std::pair<int, T> items[N];
    bool find(int sdl, T& out) const {
        for (const auto& [from, to] : items)
            if (from == sdl) {
                out = to;
                return true;
            }
        return false;
    }
};

// Buttons not listed, such as the guide button, give no event.
constexpr Pairs<GamepadButton, 14> kPadButtons{{
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::South},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::East},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::West},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::North},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DpadRight},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
}};

// Triggers are axes in SDL; translate also makes button presses out of them.
constexpr Pairs<GamepadAxis, 6> kPadAxes{{
    {SDL_CONTROLLER_AXIS_LEFTX, GamepadAxis::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, GamepadAxis::LeftY},
    {SDL_CONTROLLER_AXIS_RIGHTX, GamepadAxis::RightX},
    {SDL_CONTROLLER_AXIS_RIGHTY, GamepadAxis::RightY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, GamepadAxis::TriggerLeft},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, GamepadAxis::TriggerRight},
}};

// Side buttons of a mouse are not listed and so are ignored.
constexpr Pairs<MouseButton, 3> kMouseButtons{{
    {SDL_BUTTON_LEFT, MouseButton::Left},
    {SDL_BUTTON_RIGHT, MouseButton::Right},
    {SDL_BUTTON_MIDDLE, MouseButton::Middle},
}};

InputEvent event(InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
}

} // namespace

SdlInput::SdlInput(SdlWindow& window, Handlers handlers) : window_(window), on_(std::move(handlers)) {}

SdlInput::~SdlInput() {
    // SDL has to be running still when the controllers are closed; SdlHost::Parts sees to that by
    // destroying the input before the libraries.
    for (auto& [instance, pad] : pads_)
        SDL_GameControllerClose(pad.controller);
}

// Events are added to the end of out; what the caller already has there is kept.
void SdlInput::poll(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        translate(e, out);
}

void SdlInput::setSystemCursorVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlInput::rumble(float seconds) {
    if (seconds <= 0) return;
    // Capped at ten seconds and turned into whole milliseconds: 0.25 becomes 250. The cap also
    // keeps a huge value from overflowing the conversion.
    const Uint32 ms = Uint32(std::lround(std::min(seconds, 10.0f) * 1000));
    for (auto& [instance, pad] : pads_)
        SDL_GameControllerRumble(pad.controller, 0xa000, 0xa000, ms);
}

// Gives a finger the same number for as long as it is down. With fingers 0 and 1 down, lifting the
// first frees 0, and the next finger to land gets 0 while the other keeps 1.
int SdlInput::fingerNumber(int64_t finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    int number = 0; // the lowest number no other finger holds
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == number; }))
        ++number;
    fingers_[finger] = number;
    return number;
}

void SdlInput::padAdded(int deviceIndex, std::vector<InputEvent>& out) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        logWarning(std::string("cannot open a gamepad: ") + SDL_GetError());
        return;
    }
    // The device index is only a place in SDL's present list and can shift as pads come and go.
    // The instance number stays with the pad, and button, axis and removal events carry it, so it
    // is the key.
    const int instance = int(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)));
    if (pads_.count(instance)) { // told twice about one pad
        // SDL counts how often a controller is opened. This close undoes the second open and
        // leaves the stored controller usable.
        SDL_GameControllerClose(controller);
        return;
    }
    pads_[instance] = Pad{controller};
    const char* name = SDL_GameControllerName(controller);
    logInfo(std::string("gamepad connected: ") + (name ? name : "unnamed"));
    InputEvent added = event(InputEvent::Kind::DeviceAdded);
    added.device = instance;
    out.push_back(added);
}

void SdlInput::padRemoved(int instance, std::vector<InputEvent>& out) {
    auto it = pads_.find(instance);
    // A pad that was never opened was never announced, so its removal is not reported either.
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
    InputEvent removed = event(InputEvent::Kind::DeviceRemoved);
    removed.device = instance;
    out.push_back(removed);
}

void SdlInput::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    // SDL gives mouse positions in window points, which can be larger than pixels: at a scale of 2
    // the point (100, 50) is the pixel (200, 100).
    const Vec2 scale = window_.pointsToPixels();
    switch (e.type) {
    case SDL_QUIT:
        if (on_.quit) on_.quit();
        out.push_back(event(InputEvent::Kind::Quit));
        break;
    case SDL_AUDIODEVICEADDED:
    case SDL_AUDIODEVICEREMOVED:
        // Microphones are not the game's business.
        if (!e.adevice.iscapture && on_.audioDevice) on_.audioDevice(e.type == SDL_AUDIODEVICEADDED);
        break;
    case SDL_RENDER_DEVICE_RESET:
        if (on_.texturesLost) on_.texturesLost();
        break;
    // Here only the contents of render targets are lost, not the textures, so drawing again is
    // enough.
    case SDL_RENDER_TARGETS_RESET:
        if (on_.redraw) on_.redraw(false);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        // Each of these can leave the window on another display, so the handler is told true and
        // the refresh rate is looked up again.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        case SDL_WINDOWEVENT_MOVED:
            if (on_.redraw) on_.redraw(true);
            break;
        // The window only needs its picture back; display and mode are taken as unchanged.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (on_.redraw) on_.redraw(false);
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break; // touches come as touch events
        InputEvent m = event(InputEvent::Kind::MouseMove);
        m.position = {float(e.motion.x) * scale.x, float(e.motion.y) * scale.y};
        m.delta = {float(e.motion.xrel) * scale.x, float(e.motion.yrel) * scale.y};
        out.push_back(m);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        InputEvent b =
            event(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp);
        // find fills in the button as part of the test; when either check fails, b is dropped
        // without being sent.
        if (e.button.which == SDL_TOUCH_MOUSEID || !kMouseButtons.find(e.button.button, b.mouseButton)) break;
        b.position = {float(e.button.x) * scale.x, float(e.button.y) * scale.y};
        out.push_back(b);
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        InputEvent w = event(InputEvent::Kind::MouseWheel);
        // With reversed scrolling SDL flips the values and says so; the sign turns them back, so a
        // flipped 1 becomes -1.
        const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        w.delta = {e.wheel.preciseX * sign, e.wheel.preciseY * sign};
        int x = 0, y = 0;
        // The position is the cursor's at the time of translation, in points, so it is scaled like
        // the other mouse positions.
        SDL_GetMouseState(&x, &y);
        w.position = {float(x) * scale.x, float(y) * scale.y};
        out.push_back(w);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Holding a key gives one KeyDown and later one KeyUp; the system's repeats are left out.
        if (e.key.repeat) break;
        // The scancode names the key's place on the keyboard, so the player's layout does not
        // change the name. Keys without a name are dropped.
        const std::string_view name = keyName(e.key.keysym.scancode);
        if (name.empty()) break;
        InputEvent k = event(e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp);
        k.key = std::string(name);
        out.push_back(k);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives touches as fractions of the window, not points, so they are multiplied by its
        // size: 0.5 across a width of 1280 is 640.
        const Vec2 size = window_.drawableSize();
        InputEvent t = event(e.type == SDL_FINGERDOWN ? InputEvent::Kind::TouchDown
                             : e.type == SDL_FINGERUP ? InputEvent::Kind::TouchUp
                                                      : InputEvent::Kind::TouchMove);
        t.position = {e.tfinger.x * size.x, e.tfinger.y * size.y};
        t.delta = {e.tfinger.dx * size.x, e.tfinger.dy * size.y};
        // The number is read before a lifted finger is forgotten, so TouchUp carries the same
        // number as its TouchDown.
        t.device = fingerNumber(int64_t(e.tfinger.fingerId));
        if (e.type == SDL_FINGERUP) fingers_.erase(int64_t(e.tfinger.fingerId));
        out.push_back(t);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // For an added pad, which is a device index; for a removed one it is the instance number.
        padAdded(e.cdevice.which, out);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        padRemoved(e.cdevice.which, out);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        InputEvent b = event(e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Kind::GamepadDown
                                                                : InputEvent::Kind::GamepadUp);
        if (!kPadButtons.find(e.cbutton.button, b.button)) break;
        b.device = int(e.cbutton.which);
        out.push_back(b);
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        InputEvent a = event(InputEvent::Kind::GamepadAxisMove);
        if (!kPadAxes.find(e.caxis.axis, a.axis)) break;
        a.device = int(e.caxis.which);
        // SDL's axes run from -32768 to 32767, so the lowest value would come out just under -1
        // without the clamp.
        a.value = std::clamp(float(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
        if (a.axis == GamepadAxis::LeftY || a.axis == GamepadAxis::RightY) a.value = -a.value; // up is +1
        out.push_back(a);
        // Every axis has been reported as a movement by now; only triggers go on to become button
        // events as well.
        const bool left = a.axis == GamepadAxis::TriggerLeft;
        if (!left && a.axis != GamepadAxis::TriggerRight) break;
        auto pad = pads_.find(a.device);
        if (pad == pads_.end()) break;
        bool& held = left ? pad->second.leftTrigger : pad->second.rightTrigger;
        // The limit depends on the present state: a released trigger must rise above the press
        // limit, a held one must fall below the release limit.
        const bool now = held ? a.value >= kTriggerRelease : a.value > kTriggerPress;
        // A trigger sends many movements on its way; only a change of state makes a button event.
        if (now == held) break;
        held = now;
        InputEvent b = event(now ? InputEvent::Kind::GamepadDown : InputEvent::Kind::GamepadUp);
        b.button = left ? GamepadButton::LeftTrigger : GamepadButton::RightTrigger;
        b.device = a.device;
        out.push_back(b);
        break;
    }
    default:
        break;
    }
}

} // namespace mk::sdl
