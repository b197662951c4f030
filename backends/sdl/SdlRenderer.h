#pragma once
// Draws the engine's command list straight into the window at the window's own resolution (canvas
// coordinates scaled and letterboxed): plain and rounded rectangles, outlines, bars, dissolving
// veils, tinted pictures and texts in several fonts. A frame whose list, clear colour and window
// are those of the frame shown is not drawn again.
#include "backends/sdl/DissolvePattern.h"
#include "backends/sdl/FontLibrary.h"
#include "backends/sdl/PictureCache.h"
#include "backends/sdl/ShapeBuilder.h"
#include "backends/sdl/ShapeTextures.h"
#include "backends/sdl/TextCache.h"
#include "engine/platform/Host.h"
#include <filesystem>
#include <vector>

struct SDL_Texture;

namespace mk::sdl {

class SdlWindow;

class SdlRenderer final : public Renderer {
  public:
    SdlRenderer(SdlWindow& window, const std::filesystem::path& assetDir);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void draw(const std::vector<DrawCommand>& commands, Color clear) override;
    Vec2 measureText(const std::string& font, float size, const std::vector<TextRun>& runs) override;
    // Draws the frame shown last again at the canvas's full 1920 x 1080 and writes that.
    bool saveScreenshot(const std::filesystem::path& path) override;

    // Frees pictures and texts not drawn in the last few frames.
    void releaseUnusedAssets();
    // The renderer lost its textures (device reset): make them again as they are needed.
    void texturesLost();
    // The window's picture was spoilt or changed size (exposed, resized): the next frame draws again.
    void windowChanged() {
        stale_ = true;
        backdropValid_ = false; // its picture may have been lost with the render targets
    }
    // How many frames were drawn and shown (frames left as they stood not counted).
    uint64_t framesShown() const { return shownFrames_; }

  private:
    // Canvas pixels to window pixels: scaled, then moved into the letterbox.
    struct View {
        float scale = 1;
        Vec2 offset;
        int width = 0, height = 0; // of the output, in pixels
        Vec2 at(Vec2 canvas) const { return offset + canvas * scale; }
        Quad quad(const Quad& q) const { return {at(q.centre), q.size * scale, q.angle}; }
    };

    // Draws the list; `stable` leading commands are those of the frame before, which (with
    // `useBackdrop`) are drawn from the kept backdrop picture.
    void render(const std::vector<DrawCommand>& commands, Color clear, size_t stable, bool useBackdrop);
    void clearOutput(Color clear);
    void drawRange(const std::vector<DrawCommand>& commands, size_t from, size_t to);
    // Copies the backdrop picture in (made again when what it holds changed and a new one is
    // worth it); returns the first command still to draw, `first` when there is no backdrop.
    size_t drawBackdrop(const std::vector<DrawCommand>& commands, size_t first, Color clear, size_t stable);
    void drawImage(const DrawImage& image);
    void drawPicture(const DrawImage& image);
    void drawVeil(const DrawImage& image);
    bool drawPanel(const DrawImage& image);
    bool drawTurnedPanel(const DrawImage& image);
    void drawTriangles(const DrawImage& image, SDL_Texture* pattern);
    void drawText(const DrawText& text);
    // Clips to {x, y, w, h} within the letterbox, or (nullptr) to the letterbox itself; false when
    // nothing of the box is left to draw into.
    bool setClip(const int* box);

    SdlWindow& window_;
    FontLibrary fonts_;
    PictureCache pictures_;
    TextCache texts_;
    DissolvePattern dissolve_;
    ShapeTextures shapes_;
    std::vector<ShapeVertex> shape_; // reused between shapes
    View view_;
    // SDL's software renderer, which stretches, maps and tints slowly: veils take a mask at their own
    // size and colour, turned shapes a picture in their colour; other renderers turn a mesh.
    bool slowTint_ = false;
    bool letterboxed_ = false; // the canvas leaves bars in the output: drawing is clipped to it
    int box_[4] = {};          // the letterbox in output pixels

    // The backdrop: the leading commands that stay as they are, drawn once into a picture the size
    // of the output and copied in each frame.
    static constexpr size_t kLeastBackdrop = 8; // fewer leading commands are not worth a picture
    static constexpr size_t kGrowBackdrop = 16; // the picture is made again to hold this many more
    SDL_Texture* backdrop_ = nullptr;
    int backdropSize_[2] = {0, 0};
    std::vector<DrawCommand> backdropList_;
    size_t backdropFirst_ = 0;
    Color backdropClear_;
    bool backdropValid_ = false;

    // The frame shown: what a frame must differ from to be drawn again.
    std::vector<DrawCommand> shown_;
    Color shownClear_;
    Vec2 shownSize_;
    bool stale_ = true;
    uint64_t frame_ = 0; // drawings made (frames shown and screenshots), for the caches' ages
    uint64_t shownFrames_ = 0;
};

} // namespace mk::sdl
