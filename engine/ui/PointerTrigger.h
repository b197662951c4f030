#pragma once
// Calls operations when the pointer enters or leaves its object (or a child). Switched off with
// setEnabled(false), it calls nothing, so whatever its calls last set stays as it is.
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include <functional>

namespace mk {

class PointerTrigger : public Component, public PointerHandler {
  public:
    std::function<void()> onEnter;
    std::function<void()> onExit;

    void onPointerEnter() override {
        if (onEnter) onEnter();
    }
    void onPointerExit() override {
        if (onExit) onExit();
    }
};

} // namespace mk
