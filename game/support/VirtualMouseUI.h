#pragma once
// Owns the game's own cursor object: hides the platform's pointer and the cursor object at start,
// and hides the cursor object again whenever an input device is plugged in or removed.
#include "engine/input/InputSystem.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace mk {

class SceneObject;

class VirtualMouseUI : public Component {
  public:
    Ref<SceneObject> mainCamera;  // carried with the cursor; nothing reads it
    Ref<SceneObject> mouseCursor; // the cursor object to hide
    float onePlusSpeed = 50;      // tuning of a cursor that is not moved; nothing reads it
    float offsetCenterCursor = 20;
    float sensitivity = 0;
    Vec2 bias{0, -1};
    float currentSensitivity = 0; // copy of `sensitivity` taken at start

    // The input system whose device-change notice it listens to (the engine's unless set).
    InputSystem* inputSystem = nullptr;

  protected:
    void onEnable() override;
    void start() override;
    void onDisable() override;

  private:
    void HideCursor();
    void OnDeviceChange(const InputDevice& device, InputDeviceChange change);
    int subscription_ = 0;
};

} // namespace mk
