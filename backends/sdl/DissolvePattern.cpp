#include "backends/sdl/DissolvePattern.h"
#include "engine/platform/Log.h"
#include <SDL.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace mk::sdl {
namespace {

constexpr int kSize = DissolvePattern::kSize;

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
    if (mask_) SDL_DestroyTexture(mask_);
    mask_ = nullptr;
    step_ = -1;
    size_[0] = size_[1] = 0;
    failed_ = false;
}

SDL_Texture* DissolvePattern::mask(float dissolve) {
    return make(dissolve, kSize, kSize, false, 0xffffffffu);
}

SDL_Texture* DissolvePattern::maskFor(float dissolve, int width, int height, uint32_t colour) {
    return make(dissolve, std::clamp(width, 1, kLargestMask), std::clamp(height, 1, kLargestMask), true,
                colour);
}

void DissolvePattern::sample(int width, int height, bool part) {
    // Each texel takes the noise at its place, smoothly between the noise's own texels; a veil's
    // longer side spans the whole pattern, the shorter a part of it.
    const auto& field = noise();
    const float span = part ? float(std::max(width, height)) : 0;
    const float sx = part ? kSize / span : float(kSize) / float(width);
    const float sy = part ? kSize / span : float(kSize) / float(height);
    levels_.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const float fy = std::clamp((float(y) + 0.5f) * sy - 0.5f, 0.0f, float(kSize - 1));
        const int y0 = int(fy), y1 = std::min(y0 + 1, kSize - 1);
        const float ty = fy - float(y0);
        for (int x = 0; x < width; ++x) {
            const float fx = std::clamp((float(x) + 0.5f) * sx - 0.5f, 0.0f, float(kSize - 1));
            const int x0 = int(fx), x1 = std::min(x0 + 1, kSize - 1);
            const float tx = fx - float(x0);
            auto at = [&](int i, int j) { return field[size_t(j * kSize + i)]; };
            const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
            const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
            levels_[size_t(y) * size_t(width) + size_t(x)] =
                uint16_t(std::lround((top + (bottom - top) * ty) * 65535));
        }
    }
}

SDL_Texture* DissolvePattern::make(float dissolve, int width, int height, bool part, uint32_t colour) {
    if (failed_) return nullptr;
    const int step = int(std::lround(std::clamp(dissolve, 0.0f, 1.0f) * kSteps));
    const bool sameSize = mask_ && size_[0] == width && size_[1] == height && part_ == part;
    if (sameSize && step == step_ && colour == colour_) return mask_;
    if (!sameSize) {
        if (mask_) SDL_DestroyTexture(mask_);
        mask_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!mask_) {
            logWarning(std::string("no dissolve pattern (") + SDL_GetError() + "); veils only fade");
            failed_ = true;
            return nullptr;
        }
        SDL_SetTextureBlendMode(mask_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(mask_, SDL_ScaleModeLinear);
        size_[0] = width;
        size_[1] = height;
        part_ = part;
        sample(width, height, part);
    }
    // The threshold runs a little past both ends so step 0 is whole and the last step is gone.
    constexpr float kEdge = 0.07f;
    const float threshold = -kEdge + float(step) / kSteps * (1 + 2 * kEdge);
    std::array<uint32_t, 1024> alphaOf{}; // by the noise level's top ten bits
    for (size_t i = 0; i < alphaOf.size(); ++i) {
        const float level = (float(i) + 0.5f) / float(alphaOf.size());
        const float t = std::clamp((level - threshold) / (2 * kEdge) + 0.5f, 0.0f, 1.0f);
        alphaOf[i] = uint32_t(std::lround(smooth(t) * float(colour >> 24))) << 24 | (colour & 0xffffffu);
    }
    pixels_.resize(levels_.size());
    for (size_t i = 0; i < pixels_.size(); ++i)
        pixels_[i] = alphaOf[levels_[i] >> 6];
    // A veil drawn earlier in the frame at another step keeps its look: SDL draws what it has queued
    // with the mask before the mask changes.
    SDL_UpdateTexture(mask_, nullptr, pixels_.data(), width * 4);
    step_ = step;
    colour_ = colour;
    return mask_;
}

} // namespace mk::sdl
