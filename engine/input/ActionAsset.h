#pragma once
// A set of action maps and control schemes built from a JSON description.
#include "engine/input/ActionMap.h"
#include "engine/input/ControlPath.h"
#include "engine/input/DeviceState.h"
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

class InputSystem;

struct ControlSchemeDevice {
    std::string devicePath; // "<Keyboard>", "<Gamepad>", ...
    bool isOptional = false;
    bool isOR = false;
};

struct ControlScheme {
    std::string name;
    std::string bindingGroup;
    std::vector<ControlSchemeDevice> devices;
};

// A binding found by a mask: its index among its action's bindings, and the action.
struct BindingMatch {
    int index = -1;
    InputAction* action = nullptr;
    explicit operator bool() const { return action != nullptr; }
};

class ActionAsset {
  public:
    // Builds the asset; nullptr with `error` set when the text is no usable description.
    static std::unique_ptr<ActionAsset> fromJson(std::string_view text, std::string* error = nullptr);
    ~ActionAsset(); // leaves its input system
    ActionAsset(const ActionAsset&) = delete;
    ActionAsset& operator=(const ActionAsset&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<ActionMap>>& maps() const { return maps_; }
    ActionMap* findMap(std::string_view nameOrId) const;
    // "Action", "Map/Action" or an action id; the first map that has it wins.
    InputAction* findAction(std::string_view nameOrId) const;

    void enable();
    void disable();

    const std::vector<ControlScheme>& controlSchemes() const { return controlSchemes_; }
    int findControlSchemeIndex(std::string_view name) const; // -1 when absent

    // With a mask, only bindings that match it (or belong to no group) are live.
    const std::optional<InputBinding>& bindingMask() const { return bindingMask_; }
    void setBindingMask(std::optional<InputBinding> mask) { bindingMask_ = std::move(mask); }
    // With a device list, bindings read only those devices.
    const DeviceFilter& devices() const { return devices_; }
    void setDevices(DeviceFilter devices) { devices_ = std::move(devices); }

    bool contains(const InputAction& action) const;
    std::vector<InputAction*> actions() const;         // every action, map by map
    std::vector<const InputBinding*> bindings() const; // every binding, map by map
    BindingMatch findBinding(const InputBinding& mask) const;

    InputSystem* system() const { return system_; }

  private:
    friend class InputSystem;
    friend class AssetBuilder;
    ActionAsset();
    void restartEnabledActions();

    std::string name_;
    std::vector<std::unique_ptr<ActionMap>> maps_;
    std::vector<ControlScheme> controlSchemes_;
    std::optional<InputBinding> bindingMask_;
    DeviceFilter devices_;
    InputSystem* system_ = nullptr;
    std::shared_ptr<char> life_;
};

} // namespace mk
