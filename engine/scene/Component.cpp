/*
 * Keeps a component's enable hooks in balance and ties its routines to the current engine. The
 * component itself is the key its routines are started and stopped under, and its anchor tells
 * holders of a copy when it is gone.
 */
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace mk {

Component::~Component() {
    anchor_->alive = false;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!object_ || !object_->isLive() || !object_->activeInHierarchy()) return;
    // The flag changes before the hook runs, so a hook that calls setEnabled again sees the new
    // state.
    if (on && !enabledCalled_) {
        enabledCalled_ = true;
        onEnable();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!object_ || !object_->activeInHierarchy() || !Engine::hasCurrent()) return {};
    return Engine::current().routines().start(std::move(routine), anchor_, this);
}

void Component::stopRoutine(RoutineHandle handle) {
    if (handle && Engine::hasCurrent()) Engine::current().routines().stop(handle);
}

void Component::stopAllRoutines() {
    if (Engine::hasCurrent()) Engine::current().routines().stopAllOf(this);
}

} // namespace mk
