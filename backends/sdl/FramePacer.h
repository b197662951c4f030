#pragma once
// Decides how the main loop waits for its next frame. A frame that was presented on a renderer whose
// vsync really waits for the display is paced by that wait alone; every other frame (vsync off or
// not honoured, a frame left undrawn because nothing changed) waits on a timer for its turn. Whether
// vsync is honoured is found out from presents that follow each other quickly: on some drivers it is
// offered and ignored; presents coming quicker than the display later hand pacing to the timer.
#include <vector>

namespace mk::sdl {

class FramePacer {
  public:
    enum class Mode { Probing, Vsync, Timer };

    // `vsyncOffered`: the renderer says it waits for vsync. `refreshHz`: the display's rate (0 = unknown).
    FramePacer(bool vsyncOffered, int refreshHz);

    // The frame just drawn was presented at `now` (seconds); or was left as it stood.
    void presented(double now);
    void skipped();
    // Seconds to wait before the next frame at `now`, aiming for `targetFps` (<= 0: no pacing).
    double delay(double now, int targetFps);
    // The window changed (another display, new mode): find out again whether vsync waits.
    void reprobe(int refreshHz);

    Mode mode() const { return mode_; }
    // True once, when the probe has just decided; for a log line.
    bool takeDecision();

    static constexpr int kProbeFrames = 30;

  private:
    bool vsyncOffered_;
    int refreshHz_;
    Mode mode_;
    bool presentedLast_ = false, waitedSince_ = true, decided_ = false;
    int fastPresents_ = 0;
    double lastPresent_ = -1, nextFrame_ = 0;
    std::vector<double> intervals_;
};

} // namespace mk::sdl
