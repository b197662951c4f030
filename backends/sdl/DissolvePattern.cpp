#include "backends/sdl/DissolvePattern.h"
#include "engine/platform/Log.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace mk::sdl {
namespace {

constexpr int kSize = 256; // pattern texels; stretched over the veil with smooth filtering

float smooth(float t) {
    return t * t * (3 - 2 * t);
}

// Value noise of a few octaves, 0..1, from a fixed seed of its own (the game's shared
// random generator is never touched by drawing).
const std::vector<float>& noise() {
    static std::vector<float> field;
    if (!field.empty()) return field;
    uint32_t state = 0x6d2b79f5u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state & 0xffffff) / float(0xffffff);
    };
    field.assign(size_t(kSize * kSize), 0.0f);
    float amplitude = 1;
    for (int cells = 10; cells <= 40; cells *= 2) {
        std::vector<float> lattice(size_t(cells * cells));
        for (float& v : lattice)
            v = next();
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float fx = float(x) * float(cells) / kSize, fy = float(y) * float(cells) / kSize;
                const int x0 = int(fx), y0 = int(fy);
                const float tx = smooth(fx - float(x0)), ty = smooth(fy - float(y0));
                auto at = [&](int i, int j) { return lattice[size_t((j % cells) * cells + (i % cells))]; };
                const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
                const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
                field[size_t(y * kSize + x)] += (top + (bottom - top) * ty) * amplitude;
            }
        amplitude *= 0.5f;
    }
    // Spread the values evenly over 0..1 by rank, so the part dissolved grows evenly with the amount.
    std::vector<size_t> order(field.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [](size_t a, size_t b) { return field[a] < field[b]; });
    for (size_t rank = 0; rank < order.size(); ++rank)
        field[order[rank]] = float(rank) / float(order.size() - 1);
    return field;
}

} // namespace

DissolvePattern::~DissolvePattern() {
    drop();
}

void DissolvePattern::drop() {
    for (SDL_Texture*& t : masks_) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
    failed_ = false;
}

SDL_Texture* DissolvePattern::mask(float dissolve) {
    if (failed_) return nullptr;
    const int step = int(std::lround(std::clamp(dissolve, 0.0f, 1.0f) * kSteps));
    if (SDL_Texture* t = masks_[size_t(step)]) return t;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
    if (!texture) {
        logWarning(std::string("no dissolve pattern (") + SDL_GetError() + "); veils only fade");
        failed_ = true;
        return nullptr;
    }
    // The threshold runs a little past both ends so step 0 is whole and the last step is gone.
    constexpr float kEdge = 0.07f;
    const float threshold = -kEdge + float(step) / kSteps * (1 + 2 * kEdge);
    std::vector<uint32_t> pixels(size_t(kSize * kSize));
    const auto& field = noise();
    for (size_t i = 0; i < pixels.size(); ++i) {
        const float t = std::clamp((field[i] - threshold) / (2 * kEdge) + 0.5f, 0.0f, 1.0f);
        pixels[i] = (uint32_t(std::lround(smooth(t) * 255)) << 24) | 0xffffffu;
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    masks_[size_t(step)] = texture;
    return texture;
}

} // namespace mk::sdl
