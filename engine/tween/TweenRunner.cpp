#include "engine/tween/TweenRunner.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/tween/TweenState.h"
#include <algorithm>

namespace mk {
namespace {
std::vector<TweenRunner*>& runnersAlive() {
    static std::vector<TweenRunner*> runners;
    return runners;
}
} // namespace

TweenRunner::TweenRunner() {
    runnersAlive().push_back(this);
}

TweenRunner::~TweenRunner() {
    auto& runners = runnersAlive();
    runners.erase(std::remove(runners.begin(), runners.end(), this), runners.end());
}

TweenRunner* TweenRunner::active() {
    if (Engine::hasCurrent()) return &Engine::current().tweens();
    auto& runners = runnersAlive();
    return runners.empty() ? nullptr : runners.back();
}

void TweenRunner::advance(float deltaSeconds) {
    if (advancing_) {
        logWarning("TweenRunner: advance called from inside a tween callback; ignored");
        return;
    }
    advancing_ = true;
    lastAdvancedFrame_ = engineFrame();
    // By index and by copy: callbacks may add tweens (they wait for the next frame) or kill any.
    ++busy_;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        std::shared_ptr<TweenState> tween = tweens_[i];
        if (tween->bornThisFrame) {
            tween->bornThisFrame = false;
            continue;
        }
        tween->step(deltaSeconds);
    }
    --busy_;
    advancing_ = false;
    sweep();
}

std::size_t TweenRunner::activeCount() const {
    return std::size_t(std::count_if(tweens_.begin(), tweens_.end(),
                                     [](const std::shared_ptr<TweenState>& t) { return t->active(); }));
}

std::uint64_t TweenRunner::engineFrame() const {
    if (Engine::hasCurrent() && &Engine::current().tweens() == this)
        return Engine::current().clock().frameCount();
    return 0;
}

void TweenRunner::add(std::shared_ptr<TweenState> tween) {
    if (!tween) return;
    // A frame whose tween step has not run yet: the clock has moved past the last step's frame.
    // (Tweens added inside the step are left out by the step itself.)
    tween->bornThisFrame = !advancing_ && engineFrame() != lastAdvancedFrame_;
    tweens_.push_back(std::move(tween));
}

void TweenRunner::killMatching(const void* target, const Anchor* anchor, bool complete) {
    // By index and by copy: completing a tween runs its callback, which may add tweens; those
    // are new and stay.
    ++busy_;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        std::shared_ptr<TweenState> tween = tweens_[i];
        bool matches = (target && tween->target == target) || (anchor && tween->anchor.get() == anchor);
        if (matches && tween->active()) tween->kill(complete);
    }
    --busy_;
    sweep();
}

void TweenRunner::clear() {
    for (auto& t : tweens_)
        t->kill(false);
    sweep();
}

void TweenRunner::sweep() {
    // Only when no loop walks the list.
    if (busy_ == 0) std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& t) { return !t->active(); });
}

Tween startTween(std::shared_ptr<TweenState> tween) {
    if (!tween) return {};
    TweenRunner* runner = TweenRunner::active();
    if (!runner) {
        logWarning("startTween: no tween runner is running; the tween is dropped");
        return {};
    }
    Tween handle(tween);
    runner->add(std::move(tween));
    return handle;
}

} // namespace mk
