/*
 * Implements the tween handle by locking its weak pointer on each call, so a handle whose tween is
 * gone quietly does nothing. The killTweensOf overloads bypass handles and ask the active runner
 * to match by target address or anchor.
 */
#include "engine/tween/Tween.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/TweenState.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"

namespace mk {

bool Tween::isActive() const {
    auto s = state_.lock();
    return s && s->active();
}

void Tween::kill(bool complete) {
    if (auto s = state_.lock()) s->kill(complete);
}

Tween& Tween::onComplete(std::function<void()> callback) {
    // Refused once finished, which is already the case while the tween's own completion callbacks
    // run.
    if (auto s = state_.lock(); s && !s->finished()) s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    if (auto s = state_.lock(); s && !s->finished()) s->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::setEase(Ease ease) {
    if (auto s = state_.lock()) s->ease = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    // A negative or NaN delay becomes 0, since neither compares greater than 0.
    if (auto s = state_.lock(); s && !s->started()) s->delay = seconds > 0 ? seconds : 0;
    return *this;
}

namespace {
void killMatching(const void* target, const Anchor* anchor, bool complete) {
    if (TweenRunner* runner = TweenRunner::active()) runner->killMatching(target, anchor, complete);
}
} // namespace

void killTweensOf(SceneObject& object, bool complete) {
    killMatching(&object, object.anchor().get(), complete);
}

void killTweensOf(Graphic& graphic, bool complete) {
    killMatching(&graphic, graphic.anchor().get(), complete);
}

void killTweensOf(Material& material, bool complete) {
    // No anchor is passed: a material tween carries its owner's anchor, so it is matched by the
    // material's address alone.
    killMatching(&material, nullptr, complete);
}

} // namespace mk
