/*
 * Answers the engine's questions about folders, device, language and display, and paces its
 * frames. Window changes, rumble and asset release are passed on to the window, input and
 * renderer, which it refers to but does not own. waitForFrame also runs the work put off until
 * after the first frame. Times are measured from the moment the platform object is made.
 */
#include "backends/sdl/SdlPlatform.h"
#include "backends/sdl/SdlInput.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/platform/Log.h"
#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <tuple>

namespace mk::sdl {
namespace {

// "pt_BR.UTF-8" or "pt-BR" -> "pt"; "" for a locale naming no language ("C", "POSIX").
std::string languageOf(const char* locale) {
    // Reading stops at the first character that is not a letter, so "C.UTF-8" gives "c" and counts
    // as no language. A null locale, such as an unset variable, gives "" too.
    std::string code;
    for (const char* c = locale; c && *c && std::isalpha(static_cast<unsigned char>(*c)); ++c)
        code += char(std::tolower(static_cast<unsigned char>(*c)));
    return code == "c" || code == "posix" || code.size() < 2 ? std::string() : code;
}

} // namespace

SdlPlatform::SdlPlatform(SdlWindow& window, SdlInput& input, SdlRenderer& renderer,
                         std::filesystem::path contentDir, std::filesystem::path assetDir,
                         std::filesystem::path dataDir)
    : window_(window), input_(input), renderer_(renderer), contentDir_(std::move(contentDir)),
      assetDir_(std::move(assetDir)), dataDir_(std::move(dataDir)), start_(SDL_GetPerformanceCounter()) {}

// Makes the folder on each call if it is not there; an existing one is no error. A failure is
// logged and the path is still returned, so callers cannot take it as proof that the folder
// exists.
std::filesystem::path SdlPlatform::dataDir() const {
    const std::filesystem::path dir = dataDir_.empty() ? defaultDataDir() : dataDir_;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) logError("cannot create the data folder " + dir.string() + ": " + error.message());
    return dir;
}

bool SdlPlatform::isHandheld() const {
    const char* platform = SDL_GetPlatform();
    return std::strcmp(platform, "Android") == 0 || std::strcmp(platform, "iOS") == 0;
}

std::string SdlPlatform::deviceLanguage() const {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string code;
        // SDL ends the list with an entry whose language is null. The first entry that gives a
        // code wins.
        for (const SDL_Locale* l = locales; l->language && code.empty(); ++l)
            code = languageOf(l->language);
        SDL_free(locales);
        if (!code.empty()) return code;
    }
    // Tried in the order in which POSIX lets them override each other. With LC_ALL set to "C" and
    // LANG to "de_DE.UTF-8" the first names no language, so the answer is "de".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (std::string code = languageOf(std::getenv(variable)); !code.empty()) return code;
    return "en";
}

std::vector<DisplayMode> SdlPlatform::displayModes() const {
    std::vector<DisplayMode> modes;
    // The index is negative when SDL cannot tell the display; the first display is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.window()));
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) == 0) modes.push_back({m.w, m.h, m.refresh_rate});
    }
    if (modes.empty()) { // a display that lists no modes still has the one it runs in
        SDL_DisplayMode m{};
        // If even the desktop mode is unknown, the window's own size stands in with a refresh rate
        // of 0, so the list is never empty.
        if (SDL_GetDesktopDisplayMode(display, &m) == 0)
            modes.push_back({m.w, m.h, m.refresh_rate});
        else
            modes.push_back({int(windowSize().x), int(windowSize().y), 0});
    }
    // Smallest first; modes differing only in pixel format are one.
    auto key = [](const DisplayMode& m) { return std::tie(m.width, m.height, m.refreshRate); };
    // unique removes only equal neighbours, so the sort has to come first.
    std::sort(modes.begin(), modes.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    modes.erase(std::unique(modes.begin(), modes.end(),
                            [&](const auto& a, const auto& b) { return key(a) == key(b); }),
                modes.end());
    return modes;
}

DisplayMode SdlPlatform::currentDisplayMode() const {
    SDL_DisplayMode m{};
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_.window())), &m) == 0)
        return {m.w, m.h, m.refresh_rate};
    return Platform::currentDisplayMode();
}

Vec2 SdlPlatform::windowSize() const {
    return window_.drawableSize();
}

void SdlPlatform::setFullscreen(bool on) {
    window_.setFullscreen(on);
}

void SdlPlatform::setResolution(int width, int height) {
    window_.setSize(width, height);
}

void SdlPlatform::hapticPulse(float seconds) {
    input_.rumble(seconds);
}

void SdlPlatform::openUrl(const std::string& url) {
    if (url.empty()) return;
    if (SDL_OpenURL(url.c_str()) != 0) logWarning("cannot open " + url + ": " + SDL_GetError());
}

void SdlPlatform::releaseUnusedAssets() {
    renderer_.releaseUnusedAssets();
}

double SdlPlatform::realTime() const {
    // The ticks are subtracted as whole numbers before the conversion, so a large counter value
    // costs no precision.
    return double(SDL_GetPerformanceCounter() - start_) / double(SDL_GetPerformanceFrequency());
}

void SdlPlatform::waitForFrame(int targetFps) {
    // The first call raises the count to 1 and the second to 2, which runs the work; after that
    // the count stays at 2. Work handed over later than the second call is never run.
    if (framesBegun_ < 2 && ++framesBegun_ == 2 && afterFirstFrame_) {
        auto work = std::move(afterFirstFrame_);
        // What a moved-from std::function holds is not specified, so it is emptied outright.
        afterFirstFrame_ = nullptr;
        work();
    }
    // The clock is read after the work above, so the time that took is counted in this frame.
    const double wait = window_.pacer().delay(realTime(), targetFps);
    // SDL_Delay takes whole milliseconds and the fraction is cut off: 0.0167 s asks for 16 ms.
    // Waits of half a millisecond or less are skipped.
    if (wait > 0.0005) SDL_Delay(Uint32(wait * 1000));
}

} // namespace mk::sdl
