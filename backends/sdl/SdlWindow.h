#pragma once
// The window and its SDL renderer. Frames are drawn straight into the window at its own resolution
// (the 1920 x 1080 canvas letterboxed into it); a canvas-sized picture is made only for screenshots.
#include "backends/sdl/FramePacer.h"
#include "engine/math/Vec.h"
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_Rect;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace mk::sdl {

inline constexpr int kCanvasWidth = 1920;
inline constexpr int kCanvasHeight = 1080;

class SdlWindow {
  public:
    // Opens the window and a renderer (accelerated with vsync, else software); nullptr with a log
    // line when neither works. SDL video must be initialised.
    static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height, bool fullscreen);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // Whether the renderer is SDL's software one (asked once, as the window opened).
    bool software() const { return software_; }
    SDL_Window* window() const { return window_; }

    // Shows what was drawn into the window; or notes that the frame was left as it stood.
    void present();
    void skipPresent();
    // Whether the window can show a part of what was drawn and keep the rest as it stood: where the
    // drawing is done in software (SDL's software renderer, or GL drawn by the CPU with the
    // sub-buffer copy of Mesa's GLX), a frame that changed in a small part is drawn and shown there
    // only. A GPU's frames are shown whole, in step with the display.
    bool canPresentPart() const { return part_ != Part::None; }
    // Shows these boxes (output pixels) of what was drawn; paced by the timer.
    void presentParts(const std::vector<SDL_Rect>& boxes);
    // Paces the main loop: by vsync where it works, else by a timer.
    FramePacer& pacer() { return pacer_; }
    // Makes a 1920 x 1080 picture the drawing target; false (logged) when the renderer cannot.
    bool beginScreenshot();
    // Writes the picture drawn since beginScreenshot (PNG for a ".png" path, else BMP), frees it and
    // draws into the window again.
    bool endScreenshot(const std::filesystem::path& path);
    // The display's refresh rate in Hz (0 when unknown), for pacing; read again after window changes.
    int refreshRate() const;

    Vec2 drawableSize() const;   // pixels of the drawable area
    Vec2 pointsToPixels() const; // factor from window points (mouse events) to drawable pixels
    void setFullscreen(bool on);
    void setSize(int width, int height);

  private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool vsync);
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* shot_ = nullptr; // the screenshot being drawn
    FramePacer pacer_;
    enum class Part { None, Surface, GlxCopy };
    bool software_ = false;
    Part part_ = Part::None;
    // glXCopySubBufferMESA and the display and drawable it copies on (GLX, found at run time).
    using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
    CopySubBuffer copySubBuffer_ = nullptr;
    void* glxDisplay_ = nullptr;
    unsigned long glxDrawable_ = 0;
};

} // namespace mk::sdl
