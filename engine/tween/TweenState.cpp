#include "engine/tween/TweenState.h"
#include <cmath>

namespace mk {
namespace {
// A little slack so that 60 frames of 1/60 s count as the second they are.
constexpr double kTimeSlack = 1e-6;
} // namespace

void TweenState::startNow(double overshoot) {
    started_ = true;
    elapsed_ = overshoot > 0 ? overshoot : 0;
    begin();
}

void TweenState::step(float deltaSeconds) {
    if (!active()) return;
    double dt = std::isfinite(deltaSeconds) && deltaSeconds > 0 ? double(deltaSeconds) : 0.0;
    if (!started_) {
        waited_ += dt;
        if (waited_ + kTimeSlack < double(delay)) return;
        // The time left over after the delay already counts for the tween.
        startNow(waited_ - double(delay));
    } else {
        elapsed_ += dt;
    }
    if (elapsed_ + kTimeSlack >= double(duration)) {
        complete();
        return;
    }
    apply(evaluateEase(ease, float(elapsed_ / double(duration))));
    if (onUpdate) onUpdate();
}

void TweenState::complete() {
    applyEnd();
    finished_ = true; // before the callbacks: they may kill or chain tweens
    if (onUpdate) onUpdate();
    if (onComplete) {
        // Moved out first so the callback may replace or drop this tween safely.
        auto callback = std::move(onComplete);
        onComplete = nullptr;
        callback();
    }
}

void TweenState::kill(bool completeIt) {
    if (!active()) {
        finished_ = true;
        return;
    }
    if (!completeIt) {
        finished_ = true;
        return;
    }
    if (!started_) startNow(0);
    complete();
}

} // namespace mk
