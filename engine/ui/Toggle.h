#pragma once
// An on/off control: a click flips it, its mark shows while it is on, and `onValueChanged` hears of
// every change made by a click.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEvents.h"
#include <functional>

namespace mk {

class Toggle : public Component, public PointerHandler {
  public:
    Ref<SceneObject> checkmark; // shown while on
    bool interactable = true;
    std::function<void(bool)> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state and its mark without telling `onValueChanged`.
    void setIsOn(bool on) {
        isOn_ = on;
        if (checkmark) checkmark->setActive(on);
    }

    void onPointerClick() override {
        if (!interactable) return;
        setIsOn(!isOn_);
        if (onValueChanged) onValueChanged(isOn_);
    }

  private:
    bool isOn_ = false;
};

} // namespace mk
