#pragma once
// The desktop host: an SDL2 window with its renderer, fonts, sound and input. SDL itself stays in
// the .cpp files of this folder, so nothing outside it sees an SDL type.
#include "engine/platform/Host.h"
#include <filesystem>
#include <memory>
#include <string>

namespace mk {

struct SdlHostConfig {
    std::string title = "Murkhold";
    int width = 1280; // window size at start, in screen pixels
    int height = 720;
    bool fullscreen = false;
    std::filesystem::path contentDir; // content/ of the game
    std::filesystem::path assetDir;   // extracted icons: <assetDir>/<picture>.svg
    std::filesystem::path dataDir;    // saves, settings and achievements; empty: the platform's own
};

class SdlHost final : public Host {
  public:
    // Opens SDL, the window and its renderer and the fonts; the sound device (when there is one) is
    // opened once the first frame is shown.
    // Returns nullptr, after a log line, when no window or renderer can be made.
    static std::unique_ptr<SdlHost> create(const SdlHostConfig& config);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    Renderer& renderer() override;
    AudioDevice& audio() override;
    InputSource& input() override;
    Platform& platform() override;

    struct Parts; // the window, renderer, audio, input and platform, defined in SdlHost.cpp

  private:
    explicit SdlHost(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};

} // namespace mk
