#pragma once
// Hands its own object back to the object pool after a delay (a sound object once its clip has played).
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace mk {

class DestroyAfterTime : public Component {
  public:
    // Begins ReleaseAfter(seconds) on this component.
    void ReleaseLater(float seconds);
    // Waits the seconds of game time, then releases this object to the pool. Hiding the object
    // first ends the wait.
    Routine ReleaseAfter(float seconds);
};

} // namespace mk
