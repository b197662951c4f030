#include "backends/sdl/FramePacer.h"
#include <algorithm>

namespace mk::sdl {
namespace {
// Presents that come at least this share of a display period apart are waiting for the display.
constexpr double kVsyncShare = 0.75;
// Presents further apart than this many display periods come from slow frames, not from vsync.
constexpr double kSlowShare = 1.5;
// Presents in a row quicker than the display that show vsync has stopped waiting.
constexpr int kFastPresents = 8;
constexpr int kAssumedHz = 60;
} // namespace

FramePacer::FramePacer(bool vsyncOffered, int refreshHz)
    : vsyncOffered_(vsyncOffered), refreshHz_(refreshHz), mode_(vsyncOffered ? Mode::Probing : Mode::Timer) {}

void FramePacer::reprobe(int refreshHz) {
    refreshHz_ = refreshHz;
    intervals_.clear();
    lastPresent_ = -1;
    fastPresents_ = 0;
    mode_ = vsyncOffered_ ? Mode::Probing : Mode::Timer;
}

void FramePacer::presented(double now) {
    // Only presents that followed each other with no timer wait between them show what vsync does.
    const bool measured = presentedLast_ && !waitedSince_ && lastPresent_ >= 0;
    const double interval = now - lastPresent_;
    lastPresent_ = now;
    presentedLast_ = true;
    waitedSince_ = false;
    if (!measured) return;
    const double period = 1.0 / (refreshHz_ > 0 ? refreshHz_ : kAssumedHz);
    if (mode_ == Mode::Vsync) {
        // Presents coming quicker than the display: vsync stopped waiting (a driver setting changed).
        fastPresents_ = interval < kVsyncShare * period ? fastPresents_ + 1 : 0;
        if (fastPresents_ >= kFastPresents) {
            mode_ = Mode::Timer;
            decided_ = true;
        }
        return;
    }
    if (mode_ != Mode::Probing) return;
    // Frames slower than the display say nothing about vsync (a heavy load): they are not counted.
    if (interval > kSlowShare * period) return;
    intervals_.push_back(interval);
    if (int(intervals_.size()) < kProbeFrames) return;
    std::vector<double> sorted = intervals_;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    mode_ = sorted[sorted.size() / 2] >= kVsyncShare * period ? Mode::Vsync : Mode::Timer;
    intervals_.clear();
    fastPresents_ = 0;
    decided_ = true;
}

void FramePacer::skipped() {
    presentedLast_ = false;
}

bool FramePacer::takeDecision() {
    const bool d = decided_;
    decided_ = false;
    return d;
}

double FramePacer::delay(double now, int targetFps) {
    if (targetFps <= 0) {
        nextFrame_ = now;
        return 0;
    }
    const double budget = 1.0 / targetFps;
    // The display is faster than the game wants (a 144 Hz screen for 60 frames): the timer paces.
    const bool displayFits = refreshHz_ <= 0 || refreshHz_ <= targetFps * 21 / 20;
    if (presentedLast_ && mode_ != Mode::Timer && displayFits) {
        nextFrame_ = now; // the present already waited for the display
        return 0;
    }
    nextFrame_ += budget;
    // Far behind (a long load, a paused window): start counting again rather than rushing frames.
    if (nextFrame_ < now - budget) nextFrame_ = now;
    const double wait = nextFrame_ - now;
    if (wait <= 0) return 0;
    waitedSince_ = true;
    return wait;
}

} // namespace mk::sdl
