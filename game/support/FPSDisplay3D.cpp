/*
 * Counts the frames between two clock readings, divides them by the real time passed and writes
 * the latest rate into the text on every update. The routine begun by start shares framesPerSecond
 * with update, so the old rate stays visible until an interval ends.
 */
#include "game/support/FPSDisplay3D.h"
#include "engine/scene/Engine.h"
#include <cmath>
#include <string>

namespace mk {

std::optional<int> measuredFrameRate(std::uint64_t frames, float seconds) {
    // Written as a negation so that NaN is refused along with zero and negative times.
    if (!(seconds > 0)) return std::nullopt;
    const float rate = float(frames) / seconds;
    float nearest = std::round(rate); // halves away from zero...
    // 5 frames in 2 seconds give 2.5: round alone yields 3, while 2 * round(1.25) yields 2.
    if (std::fabs(rate - std::trunc(rate)) == 0.5f) nearest = 2.0f * std::round(rate / 2.0f); // ...to even
    return int(nearest);
}

void FPSDisplay3D::start() {
    startRoutine(MeasureFrameRate());
}

void FPSDisplay3D::update() {
    if (Text* text = fpsString.get()) text->text = std::to_string(framesPerSecond);
}

Routine FPSDisplay3D::MeasureFrameRate() {
    const Clock& clock = Engine::current().clock();
    while (true) {
        const std::uint64_t startFrame = clock.frameCount();
        const float startTime = float(clock.realTimeSinceStart());
        co_await Wait(updateInterval);
        const float now = float(clock.realTimeSinceStart());
        const std::uint64_t frames = clock.frameCount() - startFrame;
        if (auto rate = measuredFrameRate(frames, now - startTime)) framesPerSecond = *rate;
    }
}

} // namespace mk
