#include "backends/sdl/SdlWindow.h"
#include "backends/sdl/WindowFit.h"
#include "engine/platform/Log.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

namespace mk::sdl {
namespace {

SDL_Renderer* makeRenderer(SDL_Window* window) {
    // SDL's software renderer draws into the window's own surface. Left to itself, SDL shows that
    // surface through a GL texture, which on a machine drawing GL in software costs more than all
    // the drawing (15 ms a frame at 1280 x 720): the surface goes to the window as it is (X11 shared
    // memory). The environment variable of the same name still decides where it is set.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Renderer* r =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC))
        return r;
    logWarning(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The room on the display a centred window opens on: its usable area, else its desktop mode; 0 x 0 when
// SDL cannot tell.
WindowSize displayRoom(int display) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0)
        return {usable.w, usable.h};
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0) return {mode.w, mode.h};
    return {};
}

// The size asked for, cut to the display's room with one log line when it does not fit.
WindowSize fittedSize(int display, int width, int height) {
    const WindowSize room = displayRoom(display);
    const WindowSize fitted = fitWindowToDisplay({width, height}, room);
    if (fitted != WindowSize{width, height})
        logWarning("a window of " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels does not fit the display (" + std::to_string(room.width) + " x " +
                   std::to_string(room.height) + "); it opens at " + std::to_string(fitted.width) + " x " +
                   std::to_string(fitted.height));
    return fitted;
}

// The renderer's GL is drawn by the CPU (Mesa's llvmpipe or softpipe, or another software rasteriser).
bool glDrawnInSoftware() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string_view renderer(reinterpret_cast<const char*>(name));
    return renderer.find("llvmpipe") != renderer.npos || renderer.find("softpipe") != renderer.npos ||
           renderer.find("Software Rasterizer") != renderer.npos;
}

// Whether SDL's GL context is a GLX one. Elsewhere (EGL: the offscreen driver, Wayland) a lookup of a
// glX name may still hand back a pointer, which must never be called.
bool drawnThroughGlx() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "x11" &&
           !SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE);
}

bool hasWord(const char* list, std::string_view word) {
    if (!list) return false;
    const std::string_view all(list);
    for (size_t at = all.find(word); at != all.npos; at = all.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || all[at - 1] == ' ') && (end == all.size() || all[end] == ' ')) return true;
    }
    return false;
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height, bool fullscreen) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const WindowSize size = fittedSize(0, width, height);
    // Everything is drawn in order, back to front: a GL window needs no depth or stencil buffer
    // (a window-sized buffer the driver would keep for nothing).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.width, size.height, flags);
    if (!window) {
        logError(std::string("cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = makeRenderer(window);
    if (!renderer) {
        logError(std::string("cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    logInfo(std::string("renderer: ") + (info.name ? info.name : "?") +
            ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : " without vsync"));
    return std::unique_ptr<SdlWindow>(
        new SdlWindow(window, renderer, info.flags & SDL_RENDERER_PRESENTVSYNC));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool vsync)
    : window_(window), renderer_(renderer), pacer_(vsync, 0) {
    pacer_.reprobe(refreshRate());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    const std::string_view name = info.name ? info.name : "";
    software_ = name == "software";
    if (software_) {
        part_ = Part::Surface; // the window's surface is ours and stays as drawn
    } else if (name == "opengl" && drawnThroughGlx() && SDL_GL_GetCurrentContext() && glDrawnInSoftware()) {
        // GLX only (not EGL): the display, drawable and extension list come from the current context.
        using GetDisplay = void* (*)();
        using GetDrawable = unsigned long (*)();
        using QueryExtensions = const char* (*)(void*, int);
        auto display = reinterpret_cast<GetDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
        auto drawable = reinterpret_cast<GetDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
        auto extensions =
            reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
        glxDisplay_ = display ? display() : nullptr;
        glxDrawable_ = glxDisplay_ && drawable ? drawable() : 0;
        if (glxDrawable_ && extensions && hasWord(extensions(glxDisplay_, 0), "GLX_MESA_copy_sub_buffer"))
            copySubBuffer_ = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
        if (copySubBuffer_) part_ = Part::GlxCopy;
    }
    if (part_ != Part::None)
        logInfo("drawn in software: a frame that changed in part is drawn and shown in that part only");
}

SdlWindow::~SdlWindow() {
    if (shot_) SDL_DestroyTexture(shot_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 0;
}

void SdlWindow::present() {
    SDL_RenderPresent(renderer_);
    pacer_.presented(double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()));
    if (pacer_.takeDecision())
        logInfo(pacer_.mode() == FramePacer::Mode::Vsync
                    ? "frames paced by vsync"
                    : "vsync does not wait here; frames paced by a timer");
}

void SdlWindow::presentParts(const std::vector<SDL_Rect>& boxes) {
    SDL_RenderFlush(renderer_);
    if (part_ == Part::Surface) {
        SDL_UpdateWindowSurfaceRects(window_, boxes.data(), int(boxes.size()));
    } else if (part_ == Part::GlxCopy) {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window_, &width, &height);
        for (const SDL_Rect& b : boxes) // GL counts rows upwards
            copySubBuffer_(glxDisplay_, glxDrawable_, b.x, height - (b.y + b.h), b.w, b.h);
    }
    // Nothing waited for the display: the timer paces the next frame.
    pacer_.skipped();
}

void SdlWindow::skipPresent() {
    pacer_.skipped();
}

bool SdlWindow::beginScreenshot() {
    if (shot_) SDL_DestroyTexture(shot_);
    shot_ = nullptr;
    if (SDL_RenderTargetSupported(renderer_))
        shot_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kCanvasWidth,
                                  kCanvasHeight);
    if (!shot_ || SDL_SetRenderTarget(renderer_, shot_) != 0) {
        logWarning(std::string("screenshot not taken: the renderer cannot draw into a picture (") +
                   SDL_GetError() + ")");
        if (shot_) SDL_DestroyTexture(shot_);
        shot_ = nullptr;
        return false;
    }
    return true;
}

bool SdlWindow::endScreenshot(const std::filesystem::path& path) {
    if (!shot_) return false;
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    int status = -1;
    if (shot)
        status =
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(shot_);
    shot_ = nullptr;
    if (status == 0) {
        std::string ext = path.extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        const std::string file = path.string();
        status = ext == ".png" ? IMG_SavePNG(shot, file.c_str()) : SDL_SaveBMP(shot, file.c_str());
    }
    if (status != 0) logError("screenshot not written to " + path.string() + ": " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return status == 0;
}

Vec2 SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

Vec2 SdlWindow::pointsToPixels() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Vec2 px = drawableSize();
    if (w <= 0 || h <= 0) return {1, 1};
    return {px.x / float(w), px.y / float(h)};
}

void SdlWindow::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        logWarning(std::string("cannot change the window mode: ") + SDL_GetError());
}

void SdlWindow::setSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        logWarning("window size ignored: " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    // Desktop fullscreen keeps the desktop's mode; the size applies to the window.
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    const WindowSize size = fittedSize(display, width, height);
    SDL_SetWindowSize(window_, size.width, size.height);
    if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN))
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

} // namespace mk::sdl
