/*
 * Paints rounded shapes on the CPU, pixel by pixel from a signed distance, and keeps the results
 * as static textures in two maps: upright pictures by radius and border, turned ones by their
 * whole geometry and colour. `get` and `turned` both look in their map first, stamp what they find
 * with the caller's frame, and otherwise fill a pixel buffer and upload it through `make`. Those
 * stamps decide what `releaseUnusedSince` and `trimTurned` may free. The cache owns each texture
 * it returns, so callers must not destroy one or hold it past a release.
 */
#include "backends/sdl/ShapeTextures.h"
#include "engine/platform/Log.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace mk::sdl {
namespace {

// Signed distance from p to a rounded rectangle centred on the origin (half sides halfW and halfH,
// corner radius r): negative inside.
float roundedDistance(float px, float py, float halfW, float halfH, float r) {
    // q is the offset from the corner circle's centre. With half sides 10 and r 4, the point (10,
    // 0) gives qx 4 and qy -6, so the result is 4 + 0 - 4 = 0, on the edge; the origin gives 0 - 6
    // - 4 = -10.
    const float qx = std::abs(px) - (halfW - r), qy = std::abs(py) - (halfH - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Turns a distance into a soft edge one pixel wide: -0.5 or less is fully covered, 0 is half
// covered, 0.5 or more is clear.
float coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

} // namespace

ShapeTextures::~ShapeTextures() {
    drop();
}

void ShapeTextures::drop() {
    for (auto& [key, entry] : textures_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : turned_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    textures_.clear();
    turned_.clear();
    // Must go to zero together with the map, or `trimTurned` would count pictures that are gone.
    turnedPixels_ = 0;
}

namespace {
// Frees entries last used before `frame` (one used in `frame` itself stays) and returns their
// pixels, so the caller can correct its running total.
template <class Map> int64_t releaseFrom(Map& map, uint64_t frame) {
    int64_t freed = 0;
    for (auto it = map.begin(); it != map.end();)
        if (it->second.lastUsed < frame) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            freed += int64_t(it->second.size[0]) * it->second.size[1];
            it = map.erase(it);
        } else {
            ++it;
        }
    return freed;
}
} // namespace

void ShapeTextures::releaseUnusedSince(uint64_t frame) {
    releaseFrom(textures_, frame);
    // Only turned pictures count towards a pixel limit; the total for the upright ones is ignored.
    turnedPixels_ -= releaseFrom(turned_, frame);
}

SDL_Texture* ShapeTextures::make(const std::vector<uint32_t>& pixels, int w, int h) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) {
        // One warning for the life of the object, since a failing renderer could be asked again
        // every frame.
        if (!warned_)
            logWarning(std::string("cannot make a shape texture (") + SDL_GetError() +
                       "); shapes are drawn as triangles");
        warned_ = true;
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// Each round scans the whole map for the least recently used picture. Those stamped with `frame`
// are spared, so the total can stay above the limit until a later call.
void ShapeTextures::trimTurned(uint64_t frame) {
    while (turnedPixels_ > kTurnedPixels) {
        auto oldest = turned_.end();
        for (auto it = turned_.begin(); it != turned_.end(); ++it)
            if (it->second.lastUsed < frame &&
                (oldest == turned_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == turned_.end()) return; // all drawn this frame
        SDL_DestroyTexture(oldest->second.texture);
        turnedPixels_ -= int64_t(oldest->second.size[0]) * oldest->second.size[1];
        turned_.erase(oldest);
    }
}

SDL_Texture* ShapeTextures::turned(float w, float h, int radius, int border, float angle, uint32_t colour,
                                   uint64_t frame, int size[2]) {
    constexpr float kPi = 3.14159265358979f;
    // Half pixels of size, tenths of a degree; a rectangle looks the same turned half a turn.
    const int w2 = std::clamp(int(std::lround(w * 2)), 1, 8191),
              h2 = std::clamp(int(std::lround(h * 2)), 1, 8191);
    // The clamps also keep each value inside its bit field in the key below.
    radius = std::clamp(radius, 0, kLargestCorner);
    border = std::clamp(border, 0, kLargestCorner);
    int tenths = int(std::lround(std::fmod(double(angle), 180.0) * 10));
    // Brings negative angles into 0..1799: -30 degrees is -300 tenths and becomes 1500. 179.96
    // rounds to 1800 and becomes 0.
    tenths = ((tenths % 1800) + 1800) % 1800;
    // Fields from the low end: angle 12 bits, border 10, radius 10, height 13, width 13. A larger
    // `kLargestCorner` must still fit in 10 bits, or different shapes would share a key.
    const uint64_t shape = uint64_t(w2) << 45 | uint64_t(h2) << 32 | uint64_t(radius) << 22 |
                           uint64_t(border) << 12 | uint64_t(tenths);
    const TurnedKey key{shape, colour};
    if (auto it = turned_.find(key); it != turned_.end()) {
        it->second.lastUsed = frame;
        size[0] = it->second.size[0];
        size[1] = it->second.size[1];
        return it->second.texture;
    }
    // Painted from the rounded sizes, not the arguments, so the picture suits every request with
    // this key: a width of 10.2 is drawn as 10.
    w = float(w2) / 2;
    h = float(h2) / 2;
    const float a = float(tenths) / 10 * kPi / 180;
    const float cs = std::cos(a), sn = std::sin(a);
    // Bounds of the turned rectangle plus a pixel on each side for the soft edge: 10 x 10 at 45
    // degrees needs 14.14, so 15 + 2 = 17.
    const int bw = int(std::ceil(w * std::abs(cs) + h * std::abs(sn))) + 2;
    const int bh = int(std::ceil(w * std::abs(sn) + h * std::abs(cs))) + 2;
    const float hw = w / 2, hh = h / 2, r = std::min({float(radius), hw, hh});
    // A border that reaches the middle leaves no hole, so the shape is filled: 20 x 10 with border
    // 5 is solid.
    const bool ring = border > 0 && float(border) < std::min(hw, hh);
    const float iw = hw - float(border), ih = hh - float(border),
                ir = std::min({std::max(r - float(border), 0.0f), iw, ih});
    const float alpha = float(colour >> 24);
    const uint32_t rgb = colour & 0xffffffu;
    std::vector<uint32_t> pixels(size_t(bw) * size_t(bh));
    for (int y = 0; y < bh; ++y) {
        const float py = float(y) + 0.5f - float(bh) / 2;
        for (int x = 0; x < bw; ++x) {
            const float px = float(x) + 0.5f - float(bw) / 2;
            // Into the shape's own frame: turned back by the angle.
            const float lx = px * cs + py * sn, ly = -px * sn + py * cs;
            float cover = coverage(roundedDistance(lx, ly, hw, hh, r));
            if (ring && cover > 0) cover *= 1 - coverage(roundedDistance(lx, ly, iw, ih, ir));
            // Clear pixels carry the colour too, so linear filtering at the edge does not blend in
            // black.
            pixels[size_t(y) * size_t(bw) + size_t(x)] = uint32_t(std::lround(cover * alpha)) << 24 | rgb;
        }
    }
    SDL_Texture* texture = make(pixels, bw, bh);
    if (!texture) return nullptr;
    // Stored only once the texture exists, so turned entries never hold null and a failed shape is
    // tried again on the next call.
    Entry& entry = turned_[key];
    entry = {texture, frame, {bw, bh}};
    turnedPixels_ += int64_t(bw) * bh;
    // The new entry already bears this frame's stamp, so trimming cannot free the texture about to
    // be returned.
    trimTurned(frame);
    size[0] = bw;
    size[1] = bh;
    return texture;
}

SDL_Texture* ShapeTextures::get(int radius, int border, uint64_t frame) {
    radius = std::clamp(radius, 0, kLargestCorner);
    border = std::clamp(border, 0, kLargestCorner);
    const int corner = std::max(cornerOf(radius, border), 1);
    const uint32_t key = uint32_t(radius) << 16 | uint32_t(border);
    // Creates an empty entry on a miss; the reference stays good because nothing else is inserted
    // before it is filled.
    Entry& entry = textures_[key];
    entry.lastUsed = frame;
    if (entry.texture) return entry.texture;

    const int side = 2 * (corner + 1);
    std::vector<uint32_t> pixels(size_t(side) * size_t(side));
    const float half = float(corner), centre = float(corner + 1);
    // For radius 8 and border 2 the corner is 8, the side 18, and the hole has half side 6 and
    // radius 6. With radius 4 and border 6 the hole's half side is 0 and the picture is solid.
    const float innerHalf = float(corner - border), innerRadius = float(std::max(radius - border, 0));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float px = float(x) + 0.5f - centre, py = float(y) + 0.5f - centre;
            float a = coverage(roundedDistance(px, py, half, half, float(radius)));
            if (border > 0 && innerHalf > 0)
                a *= 1 - coverage(
                             roundedDistance(px, py, innerHalf, innerHalf, std::min(innerRadius, innerHalf)));
            pixels[size_t(y) * size_t(side) + size_t(x)] = uint32_t(std::lround(a * 255)) << 24 | 0xffffffu;
        }
    SDL_Texture* texture = make(pixels, side, side);
    if (!texture) {
        // Takes the empty entry out again; `entry` dangles from here on.
        textures_.erase(key);
        return nullptr;
    }
    entry.texture = texture;
    entry.size[0] = entry.size[1] = side;
    return texture;
}

} // namespace mk::sdl
