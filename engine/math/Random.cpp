/*
 * Draws from one shared engine, and returns the lower bound without drawing when a range is empty
 * or reversed.
 */
#include "engine/math/Random.h"

namespace mk {

Random& Random::shared() {
    static Random random;
    return random;
}

int Random::roll(int a, int b) {
    if (b <= a) return a;
    // The distribution includes both ends, hence b - 1: roll(1, 7) gives 1 to 6.
    return std::uniform_int_distribution<int>(a, b - 1)(engine_);
}

int Random::rangeInclusive(int a, int b) {
    if (b <= a) return a;
    return std::uniform_int_distribution<int>(a, b)(engine_);
}

float Random::range(float a, float b) {
    if (b <= a) return a;
    return std::uniform_real_distribution<float>(a, b)(engine_);
}

float Random::value() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_);
}

} // namespace mk
