#pragma once
// Takes the host's input events of a frame and delivers them to every enabled action of every
// attached asset, on the caller's thread. Also keeps the frame's mouse for code that reads it.
//
// Conventions of the events it reads: positions and motion in window pixels as the host gives
// them (y down); gamepad stick y axes positive upwards, as composites and the d-pad are; triggers
// 0..1 as an axis or as a button; DeviceAdded/DeviceRemoved name gamepads by instance number.
#include "engine/input/ControlPath.h"
#include "engine/input/DeviceState.h"
#include "engine/input/Notice.h"
#include "engine/platform/Host.h"
#include <vector>

namespace mk {

class ActionAsset;

class InputSystem {
  public:
    InputSystem();
    ~InputSystem(); // attached assets are left detached, never dangling
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // An asset's enabled actions hear this system's events from now on (one system per asset).
    // Attaching and detaching restart its enabled actions, as if they were enabled anew.
    void attach(ActionAsset& asset);
    void detach(ActionAsset& asset);

    // One frame's events, in order. Each event updates the devices and then every action bound
    // to a control it changed; last frame's motion and wheel readings return to rest first.
    void feed(const std::vector<InputEvent>& events);

    // A gamepad was plugged in or removed (also one first heard of through its input).
    Notice<const InputDevice&, InputDeviceChange> deviceChange;
    // Keyboard, mouse and touchscreen, then the gamepads present.
    const std::vector<InputDevice>& devices() const { return devices_; }

    const DeviceState& state() const { return state_; }
    Vec2 mousePosition() const { return state_.mousePosition(); }
    bool mouseHeld(MouseButton b) const { return state_.mouseHeld(b); }
    bool mousePressedThisFrame(MouseButton b) const { return state_.mousePressedThisFrame(b); }
    bool mouseReleasedThisFrame(MouseButton b) const { return state_.mouseReleasedThisFrame(b); }

  private:
    friend class ActionAsset;
    void forget(ActionAsset& asset); // a dying asset leaves without notices
    void dispatch();
    void deviceEvent(const InputEvent& event);

    DeviceState state_;
    std::vector<ActionAsset*> assets_; // detached slots are null until no dispatch runs
    int dispatching_ = 0;
    std::vector<InputDevice> devices_;
};

} // namespace mk
