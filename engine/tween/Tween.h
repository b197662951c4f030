#pragma once
// The handle game code keeps to a running tween: chain settings onto it, ask whether it still
// runs, kill it. It never keeps the tween alive; once the tween is over it reads as inactive.
#include "engine/tween/Ease.h"
#include <functional>
#include <memory>

namespace mk {

struct TweenState;
class SceneObject;
class Graphic;
class Material;

class Tween {
  public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    // Still running: not yet completed or killed, and its target still exists.
    bool isActive() const;
    // Stops the tween where it is; with `complete` it jumps to the end value and calls onComplete.
    void kill(bool complete = false);

    // Replaces the callback run once, after the end value is applied.
    Tween& onComplete(std::function<void()> callback);
    // Replaces the callback run after each value the tween applies.
    Tween& onUpdate(std::function<void()> callback);
    Tween& setEase(Ease ease);
    // Seconds to wait before starting; only before the tween has started.
    Tween& setDelay(float seconds);

    std::shared_ptr<TweenState> state() const { return state_.lock(); }

  private:
    std::weak_ptr<TweenState> state_;
};

// Kills every tween of this object: its transform tweens and the tweens bound to its anchor.
void killTweensOf(SceneObject& object, bool complete = false);
// Kills the colour and alpha tweens of this image or text.
void killTweensOf(Graphic& graphic, bool complete = false);
// Kills the float tweens of this material.
void killTweensOf(Material& material, bool complete = false);

} // namespace mk
