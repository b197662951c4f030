/*
 * Starts a countdown at every enable and deactivates the object when it ends.
 */
#include "game/support/DisableAfterTime.h"
#include "engine/scene/SceneObject.h"

namespace mk {

void DisableAfterTime::onEnable() {
    startRoutine(HideAfter());
}

Routine DisableAfterTime::HideAfter() {
    co_await Wait(timeDisable);
    object().setActive(false);
}

} // namespace mk
