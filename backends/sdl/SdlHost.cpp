/*
 * Builds the desktop host and ties its parts together. create starts SDL, then makes the window,
 * renderer, sound, input and platform, each after the parts it refers to. Events that are not the
 * player's input travel from SdlInput through handlers to the part concerned, while the accessors
 * lend out references that last as long as the host. Sound is only built here; it starts through
 * the platform's hook after the first frame.
 */
#include "backends/sdl/SdlHost.h"
#include "backends/sdl/MixerOutput.h"
#include "backends/sdl/SdlInput.h"
#include "backends/sdl/SdlPlatform.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "backends/sdl/SoundPlayer.h"
#include "engine/platform/Log.h"
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cctype>
#include <string_view>

namespace mk {
namespace {

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values, which a plain char above 127 can be, hence the
    // casts.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Whether `driver` is one of the comma-separated names the player gave SDL_VIDEODRIVER.
bool namedByPlayer(std::string_view driver, const char* requested) {
    // For "x11,offscreen" the first round compares "x11" and the second "offscreen"; with no comma
    // left, substr takes the rest and the list becomes empty. Blanks are not trimmed, and a null
    // request names nothing.
    std::string_view list = requested ? requested : "";
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        if (sameName(list.substr(0, comma), driver)) return true;
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return false;
}

// SDL falls back to a driver without any screen when no display answers; a game that nobody can
// see is a failure, unless that driver was asked for (the smoke test, a headless capture).
bool windowCanBeSeen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    if (!sameName(name, "offscreen") && !sameName(name, "dummy")) return true;
    if (namedByPlayer(name, SDL_GetHint(SDL_HINT_VIDEODRIVER))) return true;
    logError("no display to open the game's window on: set DISPLAY (X11) or WAYLAND_DISPLAY, or "
             "SDL_VIDEODRIVER=offscreen to run without a window");
    return false;
}

} // namespace

// SDL and its libraries, started before everything else of the host and stopped after it.
class SdlLibraries {
  public:
    // Only video is required: without it ok() stays false and create gives up. Missing gamepads or
    // fonts cost a log line and the start goes on.
    SdlLibraries() {
        // Keeps SDL from also reporting the mouse as a touch, which would deliver one click twice.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            logError(std::string("cannot start SDL: ") + SDL_GetError());
            return;
        }
        if (!windowCanBeSeen()) {
            // The destructor does nothing while video_ is false, so SDL has to be stopped here.
            SDL_Quit();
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
        // TTF_Quit has to match a TTF_Init that worked, so its success is remembered apart from
        // video_.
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
    std::unique_ptr<sdl::SoundPlayer> audio;
    std::unique_ptr<sdl::SdlInput> input;
    std::unique_ptr<sdl::SdlPlatform> platform;
};

std::unique_ptr<SdlHost> SdlHost::create(const SdlHostConfig& config) {
    auto parts = std::make_unique<Parts>();
    if (!parts->libraries.ok()) return nullptr;
    parts->window = sdl::SdlWindow::open(config.title, config.width, config.height, config.fullscreen);
    if (!parts->window) return nullptr;
    parts->renderer = std::make_unique<sdl::SdlRenderer>(*parts->window, config.assetDir);
    parts->audio = std::make_unique<sdl::SoundPlayer>(std::make_unique<sdl::MixerOutput>());
    // The handlers keep this plain pointer. It stays good when the unique_ptr moves into the
    // SdlHost, because the Parts object itself does not move. They run only from SdlInput::poll,
    // so the platform, made after the input, exists by then.
    Parts* p = parts.get();
    sdl::SdlInput::Handlers on;
    on.quit = [p] { p->platform->quit(); };
    on.texturesLost = [p] { p->renderer->texturesLost(); };
    on.redraw = [p](bool newMode) {
        p->renderer->windowChanged();
        // Another display or mode may refresh at another rate, so the frame pacer is given the new
        // one.
        if (newMode) p->window->pacer().reprobe(p->window->refreshRate());
    };
    on.audioDevice = [p](bool added) {
        if (added)
            p->audio->deviceAdded();
        else
            p->audio->deviceRemoved();
    };
    parts->input = std::make_unique<sdl::SdlInput>(*parts->window, std::move(on));
    parts->platform = std::make_unique<sdl::SdlPlatform>(*parts->window, *parts->input, *parts->renderer,
                                                         config.contentDir, config.assetDir, config.dataDir);
    parts->platform->afterFirstFrame([p] { p->audio->start(); });
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<SdlHost>(new SdlHost(std::move(parts)));
}

SdlHost::SdlHost(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
// Defined here and not in the header because unique_ptr needs the full Parts type to delete it.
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
