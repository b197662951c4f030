#pragma once
// A control whose click calls an operation; switched off (disabled), it ignores the pointer.
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include <functional>

namespace mk {

class Button : public Component, public PointerHandler {
  public:
    std::function<void()> onClick;
    bool interactable = true;
    // Called on hover changes, for highlight effects.
    std::function<void(bool)> onHover;
    void click() {
        if (interactable && onClick) onClick();
    }

    void onPointerClick() override { click(); }
    void onPointerEnter() override {
        if (onHover) onHover(true);
    }
    void onPointerExit() override {
        if (onHover) onHover(false);
    }
};

} // namespace mk
