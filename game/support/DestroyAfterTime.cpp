/*
 * Runs the wait as a routine of this component, then passes the object to ObjectPool::Release
 * instead of destroying it.
 */
#include "game/support/DestroyAfterTime.h"
#include "game/support/ObjectPool.h"

namespace mk {

void DestroyAfterTime::ReleaseLater(float seconds) {
    startRoutine(ReleaseAfter(seconds));
}

Routine DestroyAfterTime::ReleaseAfter(float seconds) {
    co_await Wait(seconds);
    ObjectPool::Release(&object());
}

} // namespace mk
