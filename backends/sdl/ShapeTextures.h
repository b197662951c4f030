#pragma once
// White pictures of rounded rectangles and rings in window pixels, tinted when drawn:
// - one per corner radius and border width, cut into nine pieces (four corners, the edges and the
//   middle) to draw an upright panel or frame of any size: corners from the picture, the rest fills;
// - for SDL's software renderer, which maps textures slowly, one per size, corners, border, angle
//   and colour for a turned shape, drawn already turned in a picture the size of its bounds, so
//   drawing it is one plain copy (other renderers turn the nine-slice picture: PanelMesh.h).
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace mk::sdl {

class ShapeTextures {
  public:
    explicit ShapeTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ShapeTextures();
    ShapeTextures(const ShapeTextures&) = delete;
    ShapeTextures& operator=(const ShapeTextures&) = delete;

    // A square of 2 * (corner + 1) pixels: a rounded square of side 2 * corner with corner radius
    // `radius`, a one-pixel clear margin round it, and (border > 0) only a ring that wide.
    // corner = max(radius, border, 1). nullptr when the texture cannot be made.
    SDL_Texture* get(int radius, int border, uint64_t frame);
    static int cornerOf(int radius, int border) { return radius > border ? radius : border; }

    // A turned shape w x h (window pixels, to half a pixel) turned by `angle` degrees clockwise,
    // centred in a picture of `size` pixels. `colour` (0xAARRGGBB) is made into the picture when
    // not white (for renderers whose tinting is slow); nullptr when it cannot be made.
    SDL_Texture* turned(float w, float h, int radius, int border, float angle, uint32_t colour,
                        uint64_t frame, int size[2]);

    void releaseUnusedSince(uint64_t frame);
    void drop(); // after the renderer lost its textures

    static constexpr int kLargestCorner = 512;

    // Turned shapes kept at most, in pixels; the least recently drawn go first.
    static constexpr int64_t kTurnedPixels = int64_t(2) << 20;

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
        int size[2] = {0, 0};
    };
    SDL_Texture* make(const std::vector<uint32_t>& pixels, int w, int h);
    void trimTurned(uint64_t frame);

    SDL_Renderer* renderer_;
    std::unordered_map<uint32_t, Entry> textures_; // key: radius << 16 | border
    struct TurnedKey {
        uint64_t shape; // sizes, corners, border and angle
        uint32_t colour;
        bool operator==(const TurnedKey&) const = default;
    };
    struct TurnedHash {
        size_t operator()(const TurnedKey& k) const {
            return std::hash<uint64_t>()(k.shape ^ (uint64_t(k.colour) * 0x9e3779b97f4a7c15ull));
        }
    };
    std::unordered_map<TurnedKey, Entry, TurnedHash> turned_;
    int64_t turnedPixels_ = 0;
    bool warned_ = false;
};

} // namespace mk::sdl
