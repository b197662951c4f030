#pragma once
// One running tween: its timing, easing, callbacks and the target it lives and dies with.
// Kinds of tween derive from it and say how to capture their start and how to apply a value.
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include <functional>

namespace mk {

struct TweenState {
    virtual ~TweenState() = default;

    float duration = 0;
    float delay = 0; // seconds before the tween starts (and captures its start value)
    Ease ease = Ease::OutQuad;
    std::function<void()> onComplete; // once, after the end value is applied
    std::function<void()> onUpdate;   // after each value applied

    AnchorPtr anchor;             // the tween ends silently once this is dead; null = bound to nothing
    const void* target = nullptr; // what killTweensOf matches besides the anchor
    bool bornThisFrame = false;   // made during a frame before its tween step: first moves next frame

    // ---- progress (the runner's business) ----
    bool started() const { return started_; }
    bool finished() const { return finished_; }
    bool targetAlive() const { return !anchor || anchor->alive; }
    // Running: not yet completed or killed, and its target still exists.
    bool active() const { return !finished_ && targetAlive(); }
    // Moves the tween on by one frame's time.
    void step(float deltaSeconds);
    // Stops the tween; with `complete` it first jumps to the end and calls onComplete.
    void kill(bool complete);
    // Seconds of the tween's own time since it started (delay not counted).
    double elapsed() const { return elapsed_; }

  protected:
    // Captures the start value; called once, when the delay is over.
    virtual void begin() {}
    // Applies the value at eased progress `k` (0 at the start, 1 at the end; OutBack overshoots).
    virtual void apply(float k) = 0;
    // Applies the exact end value.
    virtual void applyEnd() { apply(1); }

  private:
    void startNow(double overshoot);
    void complete();
    double waited_ = 0;
    double elapsed_ = 0;
    bool started_ = false;
    bool finished_ = false;
};

} // namespace mk
