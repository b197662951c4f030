#pragma once
// Hides its own object `timeDisable` seconds after each time it is shown; hidden early, the next
// showing waits the full time again.
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace mk {

class DisableAfterTime : public Component {
  public:
    float timeDisable = 0; // seconds of game time

  protected:
    void onEnable() override;

  private:
    Routine HideAfter();
};

} // namespace mk
