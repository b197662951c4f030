#pragma once
// The test host: no window, a clock that tests step, injected input, recorded sounds and drawing.
#include "engine/platform/Host.h"
#include "engine/scene/Engine.h"
#include <deque>
#include <string>
#include <vector>

namespace mk {

struct PlayedSound {
    std::string clip;
    float volume = 0;
    bool loop = false;
    std::string group;
    int voice = 0;
    float length = 0;
};

class HeadlessHost : public Host, Renderer, AudioDevice, InputSource, Platform {
  public:
    explicit HeadlessHost(std::filesystem::path dataDir = {});

    Renderer& renderer() override { return *this; }
    AudioDevice& audio() override { return *this; }
    InputSource& input() override { return *this; }
    Platform& platform() override { return *this; }

    // Runs `frames` frames of `step` seconds each.
    void step(Engine& engine, int frames = 1, double step = 1.0 / 60.0);
    // Steps until `seconds` of game time have passed.
    void stepSeconds(Engine& engine, double seconds, double step = 1.0 / 60.0);

    // ---- injected input (window pixels; the window is 1920 x 1080 so they equal canvas pixels) ----
    void inject(InputEvent event) { pending_.push_back(std::move(event)); }
    void movePointer(Vec2 p);
    void pressPointer(Vec2 p);
    void releasePointer(Vec2 p);
    void touchDown(Vec2 p, int finger = 0);
    void touchMove(Vec2 p, int finger = 0);
    void touchUp(Vec2 p, int finger = 0);
    void gamepadButton(GamepadButton b, bool down, int pad = 0);

    // ---- what happened ----
    const std::vector<PlayedSound>& sounds() const { return sounds_; }
    void clearSounds() { sounds_.clear(); }
    const std::vector<DrawCommand>& lastDraw() const { return lastDraw_; }
    int drawCalls() const { return drawCalls_; }
    bool systemCursorVisible() const { return cursorVisible_; }
    std::vector<std::string> openedUrls;
    std::vector<float> haptics;

    // ---- settings tests change ----
    bool handheld = false;
    std::string language = "en";
    std::vector<DisplayMode> modes{{1280, 720, 60}, {1920, 1080, 60}, {1920, 1080, 144}};
    DisplayMode currentMode{1920, 1080, 60};
    Vec2 window{1920, 1080};
    bool recordDraw = true;
    // Measures texts when set (the game's fonts, for layout tests); else a steady stand-in: 0.55 em a
    // character, 1 em for the scripts without spaces, lines 1.2 em high.
    TextMetrics* textMetrics = nullptr;

    // Renderer
    void draw(const std::vector<DrawCommand>& commands, Color clear) override;
    Vec2 measureText(const std::string& font, float size, const std::vector<TextRun>& runs) override;
    // AudioDevice
    int play(const ClipData& clip, float volume, bool loop, const std::string& group) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;
    // InputSource
    void poll(std::vector<InputEvent>& out) override;
    void setSystemCursorVisible(bool visible) override { cursorVisible_ = visible; }
    // Platform
    std::filesystem::path dataDir() const override { return dataDir_; }
    std::filesystem::path contentDir() const override;
    std::filesystem::path assetDir() const override;
    bool isHandheld() const override { return handheld; }
    std::string deviceLanguage() const override { return language; }
    std::vector<DisplayMode> displayModes() const override { return modes; }
    DisplayMode currentDisplayMode() const override { return currentMode; }
    Vec2 windowSize() const override { return window; }
    void hapticPulse(float seconds) override { haptics.push_back(seconds); }
    void openUrl(const std::string& url) override { openedUrls.push_back(url); }
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    double realTime() const override { return realTime_; }
    void waitForFrame(int) override {}
    // Sets the real time the next frame reads (the frame-rate readout tests use it).
    void setRealTime(double t) { realTime_ = t; }

  private:
    std::filesystem::path dataDir_;
    std::deque<InputEvent> pending_;
    std::vector<PlayedSound> sounds_;
    struct Voice {
        int id;
        double endsAt;
        bool loop;
        bool stopped;
    };
    std::vector<Voice> voices_;
    int nextVoice_ = 1;
    std::vector<DrawCommand> lastDraw_;
    int drawCalls_ = 0;
    bool cursorVisible_ = true;
    bool quit_ = false;
    double realTime_ = 0;
};

} // namespace mk
