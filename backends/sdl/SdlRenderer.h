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
#include "backends/sdl/TextLayout.h"
#include "engine/platform/Host.h"
#include <filesystem>
#include <vector>

struct SDL_Rect;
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

    // A box in output pixels: [x0, x1) x [y0, y1).
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        bool meets(const Box& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
        double area() const { return empty() ? 0 : double(x1 - x0) * double(y1 - y0); }
        void add(const Box& b);
    };
    // Where a command may leave pixels on the output (a box a little larger; empty when it draws
    // nothing), for drawing a frame that changed in part only there.
    Box bounds(const DrawCommand& command);
    Box imageBounds(const DrawImage& image) const;
    // The parts of the output that differ between the frame shown and `commands` (with the bounds
    // of `commands` made into `next`, reusing those of commands that stayed); none when no pixel does.
    std::vector<Box> changedParts(const std::vector<DrawCommand>& commands, size_t stable,
                                  std::vector<Box>& next);
    void addPart(std::vector<Box>& parts, Box b) const;
    // A text's picture and where it goes on the output; false when it draws nothing.
    struct PlacedText {
        SDL_Texture* texture = nullptr;
        float x = 0, y = 0, w = 0, h = 0; // the picture's box before turning
        float pivotX = 0, pivotY = 0;     // the point it turns about, from the box's corner
        int flip = 0;
        float angle = 0;
    };
    bool placeText(const DrawText& text, PlacedText& placed);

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
    TextMeasurer measurer_;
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

    // A frame that changed in small parts is drawn only within them, one `part_` after the other
    // (and shown there), with the commands that do not reach it left out.
    static constexpr float kLargestPart = 0.5f; // of the output; a larger change draws everything
    static constexpr size_t kMostParts = 4;
    bool partial_ = false;
    Box part_;
    std::vector<SDL_Rect> shownParts_; // the parts drawn, as the window shows them (reused)

    // The frame shown: what a frame must differ from to be drawn again.
    std::vector<DrawCommand> shown_;
    std::vector<Box> shownBounds_; // of shown_'s commands, where the window shows frames in part
    std::vector<size_t> differ_;   // changedParts' positions whose commands changed (reused)
    std::vector<Box> nextBounds_;  // the storage the next frame's bounds are made in (reused)
    Color shownClear_;
    Vec2 shownSize_;
    bool stale_ = true;
    uint64_t frame_ = 0; // drawings made (frames shown and screenshots), for the caches' ages
    uint64_t shownFrames_ = 0;
};

} // namespace mk::sdl
