/*
 * Declares the platform object of the SDL host, which combines the window, input and renderer
 * behind the engine's Platform interface. It borrows those three, so they have to outlive it.
 */
#pragma once
// Paths, device facts, window mode and frame pacing for the SDL host.
#include "engine/platform/Host.h"
#include <cstdint>
#include <functional>
#include <utility>

namespace mk::sdl {

// Only references are kept here, so these declarations are enough and the full headers are left to
// the .cpp file.
class SdlWindow;
class SdlInput;
class SdlRenderer;

class SdlPlatform final : public Platform {
  public:
    SdlPlatform(SdlWindow& window, SdlInput& input, SdlRenderer& renderer, std::filesystem::path contentDir,
                std::filesystem::path assetDir, std::filesystem::path dataDir);

    std::filesystem::path dataDir() const override;
    std::filesystem::path contentDir() const override { return contentDir_; }
    std::filesystem::path assetDir() const override { return assetDir_; }
    bool isHandheld() const override;
    std::string deviceLanguage() const override;
    std::vector<DisplayMode> displayModes() const override;
    DisplayMode currentDisplayMode() const override;
    Vec2 windowSize() const override;
    void setFullscreen(bool on) override;
    void setResolution(int width, int height) override;
    void hapticPulse(float seconds) override;
    void openUrl(const std::string& url) override;
    // Only sets a flag, which is never cleared; nothing stops until a caller reads quitRequested.
    void quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }
    void releaseUnusedAssets() override;
    double realTime() const override;
    void waitForFrame(int targetFps) override;
    // Decided by the system the game runs on, as the opposite of isHandheld.
    bool isDesktopBuild() const override { return !isHandheld(); }

    // Work the first frame must not wait for (opening the sound device): done once, as the second
    // frame begins.
    void afterFirstFrame(std::function<void()> work) { afterFirstFrame_ = std::move(work); }

  private:
    // SdlHost::Parts declares the platform last, so it is destroyed before the objects these refer
    // to.
    SdlWindow& window_;
    SdlInput& input_;
    SdlRenderer& renderer_;
    std::filesystem::path contentDir_, assetDir_, dataDir_;
    bool quitRequested_ = false;
    // In ticks of SDL's performance counter, not seconds.
    uint64_t start_ = 0;
    // Counts calls of waitForFrame up to 2 and then stops.
    int framesBegun_ = 0;
    std::function<void()> afterFirstFrame_;
};

} // namespace mk::sdl
