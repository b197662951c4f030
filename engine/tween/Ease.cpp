#include "engine/tween/Ease.h"

namespace mk {

float evaluateEase(Ease ease, float t) {
    if (!(t > 0)) return 0; // also catches NaN
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutCubic: {
        float u = 1 - t;
        return 1 - u * u * u;
    }
    case Ease::OutBack: {
        // A cubic through 0 and 1 whose overshoot peaks about 10 % past the end.
        constexpr float k = 1.70158f;
        float u = t - 1;
        return 1 + u * u * ((k + 1) * u + k);
    }
    }
    return t;
}

} // namespace mk
