#pragma once
// Game time, the frame's delta, real time since start, the frame count and the frame-rate target.
#include <cstdint>

namespace mk {

class Clock {
  public:
    // Moves to the next frame; `realTime` is the host's unscaled seconds since start.
    void advance(double deltaSeconds, double realTime) {
        delta_ = deltaSeconds * timeScale_;
        time_ += delta_;
        realTime_ = realTime;
        ++frame_;
    }
    double time() const { return time_; }
    float deltaTime() const { return float(delta_); }
    double realTimeSinceStart() const { return realTime_; }
    std::uint64_t frameCount() const { return frame_; }
    int targetFrameRate() const { return targetFps_; }
    void setTargetFrameRate(int fps) { targetFps_ = fps; }
    float timeScale() const { return float(timeScale_); }
    void setTimeScale(float s) { timeScale_ = s; }

  private:
    double time_ = 0;
    double delta_ = 0;
    double realTime_ = 0;
    double timeScale_ = 1;
    std::uint64_t frame_ = 0;
    int targetFps_ = 60;
};

} // namespace mk
