#pragma once
// A named action of a map: its bound controls, its phase, and the notices its subscribers get.
#include "engine/input/ControlPath.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputValue.h"
#include "engine/input/Notice.h"
#include <memory>
#include <string>
#include <vector>

namespace mk {

class ActionMap;
class DeviceState;

class InputAction {
  public:
    using ActionNotice = Notice<const CallbackContext&>;

    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionType type() const { return type_; }
    const std::string& expectedControlType() const { return expectedControlType_; } // "" = any
    const std::string& processors() const { return processors_; }
    const std::string& interactions() const { return interactions_; } // carried, not interpreted
    bool initialStateCheck() const { return initialStateCheck_; }
    ActionMap& map() const { return *map_; }

    // Subscribers are called on the thread that feeds the input system.
    ActionNotice started;
    ActionNotice performed;
    ActionNotice canceled;

    // Enabling starts listening; with the initial state check a control already held is seen at
    // once. Disabling an action in progress delivers canceled.
    void enable();
    void disable();
    bool enabled() const { return enabled_; }
    InputActionPhase phase() const { return phase_; }
    ActionValue value() const { return value_; }

    // The action's bindings in stored order, composites followed by their parts.
    const std::vector<const InputBinding*>& bindings() const { return bindings_; }

  private:
    friend class ActionAsset;
    friend class AssetBuilder;
    friend class InputSystem;
    enum class Composite { None, Vector2, Unknown };
    struct Part {
        int direction = 0; // 0 up, 1 down, 2 left, 3 right
        Control control;
        const InputBinding* binding = nullptr;
    };
    // A plain binding, or a composite with its parts: one reading each.
    struct Unit {
        const InputBinding* binding = nullptr;
        Control control;
        Composite composite = Composite::None;
        std::vector<Part> parts;
        ActionValue last;
    };

    InputAction() = default;
    void update(const DeviceState& state);
    ActionValue read(const Unit& unit, const DeviceState& state) const;
    bool live(const InputBinding& binding) const;
    ActionValue strongest() const;
    // Delivers one notice; false when the action went away or was disabled meanwhile.
    bool deliver(ActionNotice& notice, InputActionPhase phase);
    const DeviceState& currentState() const;

    std::string name_, id_, expectedControlType_, processors_, interactions_;
    InputActionType type_ = InputActionType::Value;
    bool initialStateCheck_ = false;
    ActionMap* map_ = nullptr;
    std::vector<const InputBinding*> bindings_;
    std::vector<Unit> units_;
    bool enabled_ = false;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    ActionValue value_;
    std::weak_ptr<char> life_; // the asset's; expires when the asset is destroyed
};

} // namespace mk
