#include "engine/tween/ShakePath.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace mk {
namespace {

constexpr float kPi = 3.14159265358979f;

// Uniform in [0, 1), built from the generator's bits (the same on every platform).
float unit(std::mt19937& rng) {
    return float(rng() >> 8) * (1.0f / 16777216.0f);
}
float between(std::mt19937& rng, float a, float b) {
    return a + (b - a) * unit(rng);
}

int turningPoints(float duration, int vibrato) {
    float n = std::round(float(std::max(vibrato, 1)) * std::max(duration, 0.0f));
    return std::max(2, int(std::min(n, 10000.0f)));
}

using Dir = std::array<float, 3>; // a direction in the shaking axes only

float dot(const Dir& a, const Dir& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// A random unit direction spanning the `dims` shaking axes (the first `dims` entries).
Dir randomDirection(std::mt19937& rng, int dims) {
    if (dims == 1) return {unit(rng) < 0.5f ? -1.0f : 1.0f, 0, 0};
    if (dims == 2) {
        float a = between(rng, 0, 2 * kPi);
        return {std::cos(a), std::sin(a), 0};
    }
    float z = between(rng, -1, 1), a = between(rng, 0, 2 * kPi), r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// A unit direction at right angles to `d` within the shaking axes (dims >= 2).
Dir perpendicular(std::mt19937& rng, const Dir& d, int dims) {
    if (dims == 2) return unit(rng) < 0.5f ? Dir{-d[1], d[0], 0} : Dir{d[1], -d[0], 0};
    for (int tries = 0; tries < 8; ++tries) {
        Dir r = randomDirection(rng, 3);
        float along = dot(r, d);
        Dir p{r[0] - along * d[0], r[1] - along * d[1], r[2] - along * d[2]};
        float len = std::sqrt(dot(p, p));
        if (len > 1e-3f) return {p[0] / len, p[1] / len, p[2] / len};
    }
    // Practically unreachable: any vector not along d will do.
    Dir p = std::abs(d[0]) < 0.9f ? Dir{0, -d[2], d[1]} : Dir{-d[1], d[0], 0};
    float len = std::sqrt(dot(p, p));
    return {p[0] / len, p[1] / len, p[2] / len};
}

} // namespace

ShakePath::ShakePath(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut,
                     std::uint32_t seed) {
    std::mt19937 rng(seed);
    const int count = turningPoints(duration, vibrato);
    const float spread = std::clamp(std::isfinite(randomness) ? randomness : 0.0f, 0.0f, 180.0f) * kPi / 180;

    // Directions live in the axes that shake; a still axis gets nothing.
    const float s[3] = {strength.x, strength.y, strength.z};
    int axes[3], dims = 0;
    for (int i = 0; i < 3; ++i)
        if (s[i] != 0 && std::isfinite(s[i])) axes[dims++] = i;

    points_.assign(std::size_t(count) + 2, Vec3{});
    if (dims == 0) return;

    Dir dir = randomDirection(rng, dims);
    for (int i = 0; i < count; ++i) {
        float reach = 1; // how far along the direction this point lies
        if (i > 0) {
            // Straight back, turned aside by up to `spread`.
            float turn = between(rng, -spread, spread);
            Dir back{-dir[0], -dir[1], -dir[2]};
            if (dims == 1) {
                // One axis cannot turn aside: the turn shortens the swing (and past 90 degrees
                // keeps it on the same side).
                float c = std::cos(turn);
                dir = {c < 0 ? dir[0] : back[0], 0, 0};
                reach = std::abs(c);
            } else {
                Dir side = perpendicular(rng, back, dims);
                float c = std::cos(turn), sn = std::sin(turn);
                dir = {back[0] * c + side[0] * sn, back[1] * c + side[1] * sn, back[2] * c + side[2] * sn};
            }
        }
        float size = reach * (fadeOut ? float(count - i) / float(count) : 1.0f);
        float offset[3] = {0, 0, 0};
        for (int a = 0; a < dims; ++a)
            offset[axes[a]] = dir[a] * s[axes[a]] * size;
        points_[std::size_t(i) + 1] = Vec3{offset[0], offset[1], offset[2]};
    }
}

Vec3 ShakePath::at(float k) const {
    if (points_.size() < 2 || !(k > 0)) return Vec3{};
    if (k >= 1) return points_.back();
    float pos = k * float(points_.size() - 1);
    auto i = std::size_t(pos);
    if (i >= points_.size() - 1) return points_.back();
    float f = pos - float(i);
    const Vec3& a = points_[i];
    const Vec3& b = points_[i + 1];
    return a + (b - a) * f;
}

Vec3 punchOffset(Vec3 punch, float duration, int vibrato, float elasticity, float k) {
    if (!(k > 0) || k >= 1) return Vec3{};
    const int swings = turningPoints(duration, vibrato);
    const float bounce = std::clamp(std::isfinite(elasticity) ? elasticity : 0.0f, 0.0f, 1.0f);
    // Swing i (0-based) spans k in [i/n, (i+1)/n]; even swings go towards the punch, odd ones back.
    float wave = std::sin(kPi * float(swings) * k);
    if (wave < 0) wave *= bounce;
    // Full size up to the first peak, then shrinking straight down to nothing at the end.
    const float firstPeak = 0.5f / float(swings);
    float envelope = k <= firstPeak ? 1.0f : (1 - k) / (1 - firstPeak);
    return punch * (wave * envelope);
}

std::uint32_t nextShakeSeed() {
    static std::uint32_t counter = 0;
    // Spreads consecutive counts over the seed space.
    return (++counter) * 2654435761u;
}

} // namespace mk
