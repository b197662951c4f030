#pragma once
// Easing curves: how a tween's progress (0..1 of its time) maps to progress of its value.

namespace mk {

enum class Ease {
    Linear,
    InQuad,
    OutQuad, // the default: quick start, gentle landing
    InOutQuad,
    OutCubic,
    OutBack, // overshoots a little past the end and settles back
};

// The eased progress for time progress `t` (clamped to 0..1); 0 maps to 0 and 1 to 1.
float evaluateEase(Ease ease, float t);

} // namespace mk
