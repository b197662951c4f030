#pragma once
// What the engine needs from a host (SDL window, or the headless test host).
#include "engine/math/Vec.h"
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mk {

// ---- Drawing ---------------------------------------------------------------------------------
// The engine turns the scene into a flat list of these, in canvas pixels of the 1920 x 1080
// reference canvas (origin top-left, y down); the host letterboxes the canvas into its window.

// A quad placed by its centre, size, and rotation in degrees (clockwise on screen).
struct Quad {
    Vec2 centre;
    Vec2 size;
    float angle = 0;
    bool operator==(const Quad&) const = default;
};

enum class FillMethod { None, Horizontal, Vertical };

struct DrawImage {
    Quad quad;
    std::string picture; // resolved picture path ("" = plain rectangle)
    Color color;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    float cornerRadius = 0; // rounded corners for plain rectangles, in pixels
    float border = 0;       // > 0: draw only an outline this thick
    float dissolve = 0;     // 0 = solid; grows to 1 as a veil dissolves
    bool operator==(const DrawImage&) const = default;
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// A run of text with its own weight; rich texts are split into runs.
struct TextRun {
    std::string text; // UTF-8, may contain '\n'
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

struct DrawText {
    Quad quad; // the text box
    std::vector<TextRun> runs;
    std::string font; // font name: "start" or "asian"
    float size = 24;  // the size chosen (after best fit)
    Color color;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    float scaleX = 1; // horizontal squeeze of the laid-out text (a card turning edge-on)
    bool operator==(const DrawText&) const = default;
};

struct DrawCommand {
    enum class Kind { Image, Text } kind = Kind::Image;
    DrawImage image;
    DrawText text;
    // Equal lists draw the same picture, so a host may leave an unchanged frame as it stands.
    bool operator==(const DrawCommand&) const = default;
};

// Sizes of laid-out texts, for best fit and wrapping. Apart from the renderer, so a host without a
// window can still measure with the game's real fonts.
class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    // Size in canvas pixels of a text laid out without wrapping (lines break only at '\n').
    virtual Vec2 measureText(const std::string& font, float size, const std::vector<TextRun>& runs) = 0;
};

class Renderer : public TextMetrics {
  public:
    // Shows the frame; a host may leave the screen as it stands when nothing changed since the last.
    virtual void draw(const std::vector<DrawCommand>& commands, Color clear) = 0;
    // Writes what was drawn last to a PNG/BMP file; false when the host cannot.
    virtual bool saveScreenshot(const std::filesystem::path&) { return false; }
};

// ---- Sound -----------------------------------------------------------------------------------
struct ClipData {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples; // mono, -1..1; empty for a clip made when it is first played
    // Makes the samples of a clip synthesised on first play; such a clip knows its length beforehand.
    std::function<std::vector<float>()> render;
    int64_t sampleCount = 0; // of a clip made on first play
    float length() const {
        const int64_t count = samples.empty() && render ? sampleCount : int64_t(samples.size());
        return sampleRate > 0 ? float(count) / float(sampleRate) : 0.0f;
    }
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Plays a clip; returns a voice number (0 = not played).
    virtual int play(const ClipData& clip, float volume, bool loop, const std::string& group) = 0;
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual bool isPlaying(int voice) const = 0;
};

// ---- Input -----------------------------------------------------------------------------------
enum class GamepadButton {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    LeftStick,
    RightStick,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Start,
    Back,
    LeftTrigger,
    RightTrigger
};
// Sticks read -1..1 with up and right positive; triggers read 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };
enum class MouseButton { Left, Right, Middle };

struct InputEvent {
    enum class Kind {
        MouseMove,
        MouseDown,
        MouseUp,
        MouseWheel,
        KeyDown,
        KeyUp,
        TouchDown,
        TouchMove,
        TouchUp,
        GamepadDown,
        GamepadUp,
        GamepadAxisMove,
        DeviceAdded,
        DeviceRemoved,
        Quit
    } kind = Kind::MouseMove;
    Vec2 position; // screen pixels of the window (mouse, touch)
    Vec2 delta;    // motion or wheel
    MouseButton mouseButton = MouseButton::Left;
    std::string key; // key name as the input paths write it: "w", "upArrow", "space", "enter", "1"
    GamepadButton button = GamepadButton::South;
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0; // axis value -1..1
    int device = 0;  // touch finger or gamepad instance
};

class InputSource {
  public:
    virtual ~InputSource() = default;
    virtual void poll(std::vector<InputEvent>& out) = 0;
    virtual void setSystemCursorVisible(bool visible) = 0;
};

// ---- The platform ----------------------------------------------------------------------------
struct DisplayMode {
    int width = 0, height = 0, refreshRate = 0;
};

class Platform {
  public:
    virtual ~Platform() = default;
    virtual std::filesystem::path dataDir() const = 0;    // per-user save folder, created
    virtual std::filesystem::path contentDir() const = 0; // content/ of the game
    virtual std::filesystem::path assetDir() const = 0;   // extracted icons
    virtual bool isHandheld() const = 0;                  // phone or tablet
    virtual std::string deviceLanguage() const = 0;       // ISO code such as "en", "zh", "pt"
    virtual std::vector<DisplayMode> displayModes() const = 0;
    // The mode the display runs in now; hosts without one answer the window's size at no known rate.
    virtual DisplayMode currentDisplayMode() const { return {int(windowSize().x), int(windowSize().y), 0}; }
    virtual Vec2 windowSize() const = 0; // pixels of the drawable window
    // Window pixels (as input events carry them) to pixels of the 1920 x 1080 canvas letterboxed
    // (scaled to fit, centred) into the window.
    virtual Vec2 windowToCanvas(Vec2 p) const {
        const Vec2 w = windowSize();
        const float s = std::min(w.x / 1920.0f, w.y / 1080.0f);
        if (s <= 0) return p;
        return {(p.x - (w.x - 1920.0f * s) / 2) / s, (p.y - (w.y - 1080.0f * s) / 2) / s};
    }
    virtual void setFullscreen(bool) {}
    virtual void setResolution(int, int) {}
    virtual void hapticPulse(float /*seconds*/) {}
    virtual void openUrl(const std::string&) {}
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    virtual void releaseUnusedAssets() {}
    virtual double realTime() const = 0;          // seconds since start, never scaled
    virtual void waitForFrame(int targetFps) = 0; // paces the main loop
    virtual bool isDesktopBuild() const { return true; }
};

// The whole host, as the engine's main loop sees it.
struct Host {
    virtual ~Host() = default;
    virtual Renderer& renderer() = 0;
    virtual AudioDevice& audio() = 0;
    virtual InputSource& input() = 0;
    virtual Platform& platform() = 0;
};

// Data folder: MURKHOLD_DATA_DIR when set, else the per-user folder (~/.local/share/Murkhold).
std::filesystem::path defaultDataDir();

} // namespace mk
