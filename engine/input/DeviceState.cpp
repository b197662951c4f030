/*
 * Folds input events into a snapshot of keys, mouse, gamepads and touches, and answers what a
 * control reads in it. A frame opens with beginFrame, which clears what was summed up over the
 * last one; apply then takes the events one by one, and read may be called between them. read
 * changes nothing and applies the device filter, so one control can read differently for two
 * assets. A tap lasts from the apply that raises it until clearPulses; beginFrame does not end it.
 */
#include "engine/input/DeviceState.h"
#include "engine/input/TextCase.h"
#include <algorithm>
#include <cmath>

namespace mk {
namespace {

// No filter lets every device through, but a filter holding an empty list lets none. Layout and id
// must both match, and case counts in the layout, so a filter needs the spelling "Gamepad", not
// "gamepad".
bool allowed(const DeviceFilter& filter, const char* layout, int id = 0) {
    if (!filter) return true;
    return std::find(filter->begin(), filter->end(), InputDevice{layout, id}) != filter->end();
}

float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

ActionValue scalar(bool on) {
    return ActionValue::scalar(on ? 1.0f : 0.0f);
}

// Digital directions combine into a vector no longer than 1.
Vec2 normalizedDirections(bool up, bool down, bool left, bool right) {
    // Opposite directions cancel: left with right gives x 0. Up with right gives (1, 1), length
    // 1.41, which is scaled to about (0.71, 0.71).
    Vec2 v{float(right) - float(left), float(up) - float(down)};
    const float len = length(v);
    return len > 1.0f ? v * (1.0f / len) : v;
}

} // namespace

// Held buttons, keys and positions are left alone; clearing them would release a control the user
// still holds.
void DeviceState::beginFrame() {
    mousePressed_ = {};
    mouseReleased_ = {};
    mouseDelta_ = {};
    scroll_ = {};
    touchDelta_ = {};
}

// An unknown id gets a new pad at rest, so a button event that comes before DeviceAdded still
// counts. The reference is good until gamepads_ next grows or shrinks.
DeviceState::Gamepad& DeviceState::pad(int id) {
    for (auto& p : gamepads_)
        if (p.id == id) return p;
    gamepads_.push_back(Gamepad{id, {}, {}});
    return gamepads_.back();
}

void DeviceState::addGamepad(int id) {
    pad(id);
}

void DeviceState::removeGamepad(int id) {
    std::erase_if(gamepads_, [id](const Gamepad& p) { return p.id == id; });
}

DeviceState::Touch* DeviceState::findTouch(int finger) {
    for (auto& t : touches_)
        if (t.finger == finger) return &t;
    return nullptr;
}

bool DeviceState::apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    const auto button = std::size_t(e.mouseButton);
    switch (e.kind) {
    case K::MouseMove:
        mousePosition_ = e.position;
        mouseDelta_ = mouseDelta_ + e.delta;
        break;
    case K::MouseDown:
        mousePosition_ = e.position;
        if (button < mouseHeld_.size()) {
            // A second down without an up in between is not a new press. A press and release
            // within one frame leave both flags set, with the button no longer held.
            if (!mouseHeld_[button]) mousePressed_[button] = true;
            mouseHeld_[button] = true;
        }
        break;
    case K::MouseUp:
        mousePosition_ = e.position;
        if (button < mouseHeld_.size()) {
            if (mouseHeld_[button]) mouseReleased_[button] = true;
            mouseHeld_[button] = false;
        }
        break;
    case K::MouseWheel:
        scroll_ = scroll_ + e.delta;
        break;
    case K::KeyDown: {
        const std::string key = lowerAscii(e.key);
        if (std::find(keysDown_.begin(), keysDown_.end(), key) == keysDown_.end()) keysDown_.push_back(key);
        break;
    }
    case K::KeyUp:
        std::erase(keysDown_, lowerAscii(e.key));
        break;
    case K::TouchDown: {
        // A finger becomes primary when no other is down. If A and B are down and A lifts, neither
        // B nor a new finger C takes over until all are up. Setting the position without adding to
        // touchDelta_ keeps the jump from the last touch out of the motion.
        if (touches_.empty()) {
            primaryFinger_ = e.device;
            primaryPosition_ = e.position;
        }
        if (Touch* t = findTouch(e.device))
            *t = Touch{e.device, e.position, e.position, false};
        else
            touches_.push_back(Touch{e.device, e.position, e.position, false});
        lastTouchPosition_ = e.position;
        break;
    }
    case K::TouchMove: {
        Touch* t = findTouch(e.device);
        if (!t) break;
        if (primaryFinger_ == e.device) {
            touchDelta_ = touchDelta_ + (e.position - primaryPosition_);
            primaryPosition_ = e.position;
        }
        t->position = e.position;
        // Once set it stays: a finger that goes 15 pixels away and comes back is no tap. Exactly
        // 10 pixels still is one.
        if (length(t->position - t->start) > kTapRadius) t->travelled = true;
        lastTouchPosition_ = e.position;
        break;
    }
    case K::TouchUp: {
        Touch* t = findTouch(e.device);
        if (!t) break;
        t->position = e.position;
        // Measures the lift point too, since a finger may lift far from its last move event.
        const bool travelled = t->travelled || length(t->position - t->start) > kTapRadius;
        lastTouchPosition_ = e.position;
        if (primaryFinger_ == e.device) {
            touchDelta_ = touchDelta_ + (e.position - primaryPosition_);
            primaryPosition_ = e.position;
            primaryFinger_.reset();
            tap_ = !travelled;
        }
        // Comes last, because t points into touches_ and the erase makes it invalid.
        std::erase_if(touches_, [&](const Touch& x) { return x.finger == e.device; });
        break;
    }
    case K::GamepadDown:
    case K::GamepadUp:
        if (int(e.button) >= 0 && int(e.button) < kButtonCount)
            pad(e.device).buttons[std::size_t(e.button)] = e.kind == K::GamepadDown;
        break;
    case K::GamepadAxisMove:
        if (int(e.axis) >= 0 && int(e.axis) < kAxisCount)
            pad(e.device).axes[std::size_t(e.axis)] = std::clamp(e.value, -1.0f, 1.0f);
        break;
    case K::DeviceAdded:
        addGamepad(e.device);
        break;
    case K::DeviceRemoved:
        removeGamepad(e.device);
        break;
    case K::Quit:
        break;
    }
    return tap_;
}

Vec2 DeviceState::stick(const Gamepad& p, int which) const {
    const auto x = std::size_t(which == 0 ? GamepadAxis::LeftX : GamepadAxis::RightX);
    const auto y = std::size_t(which == 0 ? GamepadAxis::LeftY : GamepadAxis::RightY);
    const Vec2 v{p.axes[x], p.axes[y]};
    const float len = length(v);
    // The dead zone is tested on the length, not per axis, and readings beyond it are not
    // rescaled: (0.1, 0.05) is rest, while (0.9, 0.05) keeps its small y.
    if (len < kStickDeadZone) return {};
    return len > 1.0f ? v * (1.0f / len) : v;
}

Vec2 DeviceState::dpad(const Gamepad& p) const {
    auto on = [&](GamepadButton b) { return p.buttons[std::size_t(b)]; };
    return normalizedDirections(on(GamepadButton::DpadUp), on(GamepadButton::DpadDown),
                                on(GamepadButton::DpadLeft), on(GamepadButton::DpadRight));
}

// Several gamepads on one binding: the one pushed furthest speaks.
template <class F> ActionValue DeviceState::strongestPad(const DeviceFilter& filter, F read) const {
    // Reading a pad at rest tells whether the control gives a scalar or a vector, so with no pad
    // connected or allowed the result is a zero of the right kind. The strict comparison below
    // keeps the earlier pad on a tie.
    ActionValue best = read(Gamepad{});
    best.v = {};
    for (const auto& p : gamepads_) {
        if (!allowed(filter, "Gamepad", p.id)) continue;
        const ActionValue v = read(p);
        if (v.magnitude() > best.magnitude()) best = v;
    }
    return best;
}

ActionValue DeviceState::read(const Control& c, const DeviceFilter& filter) const {
    const bool keyboard = allowed(filter, "Keyboard");
    const bool mouse = allowed(filter, "Mouse");
    const bool touch = allowed(filter, "Touchscreen");
    auto keyDown = [&](std::string_view k) {
        return keyboard && std::find(keysDown_.begin(), keysDown_.end(), k) != keysDown_.end();
    };
    auto padButton = [&](GamepadButton b) {
        return strongestPad(filter, [b](const Gamepad& p) { return scalar(p.buttons[std::size_t(b)]); });
    };
    switch (c.kind) {
    case ControlKind::Never:
        return {};
    case ControlKind::Key:
        return scalar(keyDown(c.key));
    case ControlKind::MouseButton:
        return scalar(mouse && std::size_t(c.index) < mouseHeld_.size() && mouseHeld_[std::size_t(c.index)]);
    case ControlKind::MousePosition:
        return ActionValue::vector(mouse ? mousePosition_ : Vec2{});
    case ControlKind::MouseScroll:
        return ActionValue::vector(mouse ? scroll_ : Vec2{});
    case ControlKind::PointerDelta:
        return ActionValue::vector((mouse ? mouseDelta_ : Vec2{}) + (touch ? touchDelta_ : Vec2{}));
    case ControlKind::PadButton:
        return padButton(GamepadButton(c.index));
    case ControlKind::PadTrigger:
        return strongestPad(filter, [&c](const Gamepad& p) {
            const auto b =
                std::size_t(c.index == 0 ? GamepadButton::LeftTrigger : GamepadButton::RightTrigger);
            const auto a = std::size_t(c.index == 0 ? GamepadAxis::TriggerLeft : GamepadAxis::TriggerRight);
            // An axis at 0.4 with the button up reads 0.4; with the button down it reads 1
            // whatever the axis says. Negative axis values count as 0.
            return ActionValue::scalar(std::max(p.buttons[b] ? 1.0f : 0.0f, std::max(0.0f, p.axes[a])));
        });
    case ControlKind::PadStick:
        return strongestPad(filter, [&](const Gamepad& p) { return ActionValue::vector(stick(p, c.index)); });
    case ControlKind::PadStickDirection:
        return strongestPad(filter, [&](const Gamepad& p) {
            const Vec2 v = stick(p, c.index / 4);
            // Same order as the direction in the index: 6 is the right stick's left, so a v.x of
            // -0.8 reads 0.8 and a push to the right reads 0.
            const float along[4] = {v.y, -v.y, -v.x, v.x};
            return ActionValue::scalar(std::max(0.0f, along[c.index % 4]));
        });
    case ControlKind::PadDpad:
        return strongestPad(filter, [&](const Gamepad& p) { return ActionValue::vector(dpad(p)); });
    case ControlKind::TouchPress:
        return scalar(touch && primaryFinger_.has_value());
    case ControlKind::TouchPosition:
        // The last position stays readable after the finger lifts, so a tap can still be located.
        return ActionValue::vector(touch ? primaryPosition_ : Vec2{});
    case ControlKind::TouchTap:
        return scalar(touch && tap_);
    case ControlKind::AnyTouchPress:
        return scalar(touch && !touches_.empty());
    case ControlKind::AnyTouchPosition:
        return ActionValue::vector(touch ? lastTouchPosition_ : Vec2{});
    case ControlKind::Submit:
        if (keyDown("enter") || keyDown("numpadenter")) return scalar(true);
        return padButton(GamepadButton::South);
    case ControlKind::Cancel:
        if (keyDown("escape")) return scalar(true);
        return padButton(GamepadButton::East);
    }
    return {};
}

} // namespace mk
