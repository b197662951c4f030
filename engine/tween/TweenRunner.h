#pragma once
// Advances every running tween once per frame, after the routines.
#include "engine/tween/Tween.h"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace mk {

struct TweenState;
struct Anchor;

class TweenRunner {
  public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Moves every tween on by the frame's delta, in the order they were added; tweens whose
    // target is gone are dropped without callbacks. A tween's time runs from the frame it is made
    // in, like a routine's Wait: one made during a frame (by an update, a routine or a tween
    // callback) first moves in the next frame, so a 1 s tween made alongside a Wait(1) completes
    // in the frame the wait ends.
    void advance(float deltaSeconds);
    std::size_t activeCount() const;
    void add(std::shared_ptr<TweenState> tween);
    // Kills the tweens whose target is `target` or whose anchor is `anchor` (either may be null).
    void killMatching(const void* target, const Anchor* anchor, bool complete);
    // Drops every tween without callbacks.
    void clear();

    // Where new tweens go: the current engine's runner, else the newest runner alive (tests
    // that drive a runner of their own); null when there is none.
    static TweenRunner* active();

  private:
    void sweep();
    // The clock's frame when this is the current engine's runner; 0 for a runner of its own.
    std::uint64_t engineFrame() const;
    std::vector<std::shared_ptr<TweenState>> tweens_;
    bool advancing_ = false;
    int busy_ = 0; // loops over tweens_ in progress; the list is only compacted outside them
    std::uint64_t lastAdvancedFrame_ = 0;
};

// Hands a tween to the active runner and returns its handle (inactive when there is no runner).
Tween startTween(std::shared_ptr<TweenState> tween);

} // namespace mk
