#pragma once
// A gamepad made in software: SDL takes it for a plugged-in game controller, so the SDL host hears
// its buttons exactly as it hears a real pad's. It stands in for a player's gamepad in tests and tools.
#include "engine/platform/Host.h"
#include <memory>

struct _SDL_Joystick;

namespace mk {

class VirtualGamepad {
  public:
    // Plugs a pad in; the host hears it as added at its next poll. Needs SDL started (an SdlHost
    // made first). Null, after a log line, when SDL cannot make one.
    static std::unique_ptr<VirtualGamepad> attach();
    // Unplugs the pad; does nothing once SDL has been shut down, which unplugs it too.
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    // The number the host's gamepad events and DeviceAdded/DeviceRemoved give this pad.
    int instance() const { return instance_; }

    // Held down from now until release(); the host hears it at its next poll. A trigger is
    // pulled all the way, or let go.
    void press(GamepadButton button);
    void release(GamepadButton button);

  private:
    VirtualGamepad(_SDL_Joystick* joystick, int instance);
    void set(GamepadButton button, bool down);
    bool plugged() const; // false once SDL was shut down under it

    _SDL_Joystick* joystick_;
    int instance_;
};

} // namespace mk
