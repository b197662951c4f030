#pragma once
// SDL's events as the engine's input events: mouse, keyboard, touch, gamepads (opened as they are
// plugged in), window close. Positions are in drawable window pixels.
#include "engine/platform/Host.h"
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace mk::sdl {

class SdlWindow;

class SdlInput final : public InputSource {
  public:
    // What the host does about events that are not the player's input.
    struct Handlers {
        std::function<void()> quit;            // the window was closed
        std::function<void()> texturesLost;    // the renderer lost its textures
        std::function<void(bool)> redraw;      // the window's picture must be drawn again (true: it may
                                               // also have moved to another display or mode)
        std::function<void(bool)> audioDevice; // an output device was plugged in (true) or unplugged
    };
    SdlInput(SdlWindow& window, Handlers handlers);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void poll(std::vector<InputEvent>& out) override;
    void setSystemCursorVisible(bool visible) override;

    // Shakes every open gamepad that can rumble.
    void rumble(float seconds);

  private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        bool leftTrigger = false, rightTrigger = false; // held past the press threshold
    };
    void translate(const SDL_Event& event, std::vector<InputEvent>& out);
    void padAdded(int deviceIndex, std::vector<InputEvent>& out);
    void padRemoved(int instance, std::vector<InputEvent>& out);
    int fingerNumber(int64_t finger);

    SdlWindow& window_;
    Handlers on_;
    std::map<int, Pad> pads_;        // by joystick instance
    std::map<int64_t, int> fingers_; // SDL finger -> small touch number
};

} // namespace mk::sdl
