#pragma once
// Draws the engine's command list onto the canvas: plain and rounded rectangles, outlines, bars,
// dissolving veils, tinted pictures and texts in several fonts, then letterboxes it into the window.
#include "backends/sdl/DissolvePattern.h"
#include "backends/sdl/FontLibrary.h"
#include "backends/sdl/PictureCache.h"
#include "backends/sdl/ShapeBuilder.h"
#include "backends/sdl/TextCache.h"
#include "engine/platform/Host.h"
#include <filesystem>
#include <vector>

namespace mk::sdl {

class SdlWindow;

class SdlRenderer final : public Renderer {
  public:
    SdlRenderer(SdlWindow& window, const std::filesystem::path& assetDir);

    void draw(const std::vector<DrawCommand>& commands, Color clear) override;
    Vec2 measureText(const std::string& font, float size, const std::vector<TextRun>& runs) override;
    bool saveScreenshot(const std::filesystem::path& path) override;

    // Frees pictures and texts not drawn in the last few frames.
    void releaseUnusedAssets();
    // The renderer lost its textures (device reset): make them again as they are needed.
    void texturesLost();

  private:
    void drawImage(const DrawImage& image);
    void drawPicture(const DrawImage& image);
    void drawShape(const DrawImage& image, SDL_Texture* pattern);
    void drawText(const DrawText& text);

    SdlWindow& window_;
    FontLibrary fonts_;
    PictureCache pictures_;
    TextCache texts_;
    DissolvePattern dissolve_;
    std::vector<ShapeVertex> shape_; // reused between shapes
    uint64_t frame_ = 0;
};

} // namespace mk::sdl
