#pragma once
// The window, its SDL renderer and the 1920 x 1080 canvas texture every frame is drawn into; the
// canvas is then letterboxed into the window, and read back for screenshots.
#include "engine/math/Vec.h"
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;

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
    SDL_Window* window() const { return window_; }

    // Makes the canvas the drawing target and clears it to an opaque colour.
    void beginCanvas(Color clear);
    // Letterboxes the canvas into the window with black bars and presents it.
    void present();
    // Writes the canvas as drawn last: PNG for a ".png" path, else BMP.
    bool saveCanvas(const std::filesystem::path& path);
    // Recreates the canvas texture after the renderer lost its textures.
    void recreateCanvas();

    Vec2 drawableSize() const;   // pixels of the drawable area
    Vec2 pointsToPixels() const; // factor from window points (mouse events) to drawable pixels
    void setFullscreen(bool on);
    void setSize(int width, int height);

  private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer);
    SDL_FRect letterbox() const; // where the canvas goes in the window, in drawable pixels
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* canvas_ = nullptr; // null when the renderer has no target textures
};

} // namespace mk::sdl
