#pragma once
// A hover text on the information line that tells the strength of the vampire's next skill bite.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"
#include <string>

namespace mk {

class LevelServices;

class SetupInformation : public Component, public PointerHandler {
  public:
    Ref<LevelServices> services;
    std::string description; // key whose text holds {0} for the saved "VampireBiteCount"

    void EnterMouse();
    void ExitMouse(); // an empty plain line

    void onPointerEnter() override { EnterMouse(); }
    void onPointerExit() override { ExitMouse(); }
};

} // namespace mk
