#pragma once
// The current state of every control the host's devices have, kept up to date event by event.
#include "engine/input/ControlPath.h"
#include "engine/input/InputValue.h"
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace mk {

// Which devices a reading may come from; empty = every device.
using DeviceFilter = std::optional<std::vector<InputDevice>>;

// Stick readings below this length are taken as rest, so a worn stick does not keep actions busy.
inline constexpr float kStickDeadZone = 0.125f;
// A primary touch lifted within this many pixels of where it went down is a tap.
inline constexpr float kTapRadius = 10.0f;

class DeviceState {
  public:
    static constexpr int kButtonCount = 16;
    static constexpr int kAxisCount = 6;

    struct Gamepad {
        int id = 0;
        std::array<bool, kButtonCount> buttons{};
        std::array<float, kAxisCount> axes{}; // as the host gives them: stick y positive upwards
    };
    struct Touch {
        int finger = 0;
        Vec2 position;
        Vec2 start;
        bool travelled = false;
    };

    // Starts a frame: motion and wheel of the last frame and its pressed/released flags go.
    void beginFrame();
    // Applies one event; returns true when it raised a one-event pulse (a tap) to clear afterwards.
    bool apply(const InputEvent& event);
    void clearPulses() { tap_ = false; }

    ActionValue read(const Control& control, const DeviceFilter& filter) const;

    Vec2 mousePosition() const { return mousePosition_; }
    bool mouseHeld(MouseButton b) const { return mouseHeld_[std::size_t(b)]; }
    bool mousePressedThisFrame(MouseButton b) const { return mousePressed_[std::size_t(b)]; }
    bool mouseReleasedThisFrame(MouseButton b) const { return mouseReleased_[std::size_t(b)]; }
    void addGamepad(int id);
    void removeGamepad(int id);

  private:
    Gamepad& pad(int id);
    Vec2 stick(const Gamepad& pad, int which) const;
    Vec2 dpad(const Gamepad& pad) const;
    template <class F> ActionValue strongestPad(const DeviceFilter& filter, F read) const;
    Touch* findTouch(int finger);

    std::vector<std::string> keysDown_; // lower-case names
    std::array<bool, 3> mouseHeld_{};
    std::array<bool, 3> mousePressed_{};
    std::array<bool, 3> mouseReleased_{};
    Vec2 mousePosition_;
    Vec2 mouseDelta_;
    Vec2 scroll_;
    std::vector<Gamepad> gamepads_;
    std::vector<Touch> touches_;
    std::optional<int> primaryFinger_;
    Vec2 primaryPosition_;
    Vec2 touchDelta_;
    Vec2 lastTouchPosition_;
    bool tap_ = false;
};

} // namespace mk
