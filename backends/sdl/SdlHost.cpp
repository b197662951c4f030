#include "backends/sdl/SdlHost.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlInput.h"
#include "backends/sdl/SdlPlatform.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/platform/Log.h"
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace mk {

// SDL and its libraries, started before everything else of the host and stopped after it.
class SdlLibraries {
  public:
    SdlLibraries() {
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            logError(std::string("cannot start SDL: ") + SDL_GetError());
            return;
        }
        video_ = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            logWarning(std::string("no gamepads: ") + SDL_GetError());
        if (TTF_Init() != 0)
            logError(std::string("cannot start SDL_ttf: ") + TTF_GetError() + "; texts are not drawn");
        else
            ttf_ = true;
        IMG_Init(IMG_INIT_PNG);
    }
    ~SdlLibraries() {
        if (!video_) return;
        IMG_Quit();
        if (ttf_) TTF_Quit();
        SDL_Quit();
    }
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    bool ok() const { return video_; }

  private:
    bool video_ = false, ttf_ = false;
};

// Members are made in this order and destroyed in reverse: SDL outlives all the rest.
struct SdlHost::Parts {
    SdlLibraries libraries;
    std::unique_ptr<sdl::SdlWindow> window;
    std::unique_ptr<sdl::SdlRenderer> renderer;
    std::unique_ptr<sdl::SdlAudio> audio;
    std::unique_ptr<sdl::SdlInput> input;
    std::unique_ptr<sdl::SdlPlatform> platform;
};

std::unique_ptr<SdlHost> SdlHost::create(const SdlHostConfig& config) {
    auto parts = std::make_unique<Parts>();
    if (!parts->libraries.ok()) return nullptr;
    parts->window = sdl::SdlWindow::open(config.title, config.width, config.height, config.fullscreen);
    if (!parts->window) return nullptr;
    parts->renderer = std::make_unique<sdl::SdlRenderer>(*parts->window, config.assetDir);
    parts->audio = std::make_unique<sdl::SdlAudio>();
    Parts* p = parts.get();
    parts->input = std::make_unique<sdl::SdlInput>(
        *parts->window, [p] { p->platform->quit(); }, [p] { p->renderer->texturesLost(); });
    parts->platform = std::make_unique<sdl::SdlPlatform>(*parts->window, *parts->input, *parts->renderer,
                                                         config.contentDir, config.assetDir);
    return std::unique_ptr<SdlHost>(new SdlHost(std::move(parts)));
}

SdlHost::SdlHost(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
SdlHost::~SdlHost() = default;

Renderer& SdlHost::renderer() {
    return *parts_->renderer;
}
AudioDevice& SdlHost::audio() {
    return *parts_->audio;
}
InputSource& SdlHost::input() {
    return *parts_->input;
}
Platform& SdlHost::platform() {
    return *parts_->platform;
}

} // namespace mk
