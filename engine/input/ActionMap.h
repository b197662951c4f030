#pragma once
// A named group of actions with the bindings they share, enabled and disabled together.
#include "engine/input/InputAction.h"
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

class ActionAsset;

class ActionMap {
  public:
    ActionMap(const ActionMap&) = delete;
    ActionMap& operator=(const ActionMap&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    ActionAsset& asset() const { return *asset_; }
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
    const std::vector<InputBinding>& bindings() const { return bindings_; }

    // By name (any letter case) or by id; nullptr when the map has no such action.
    InputAction* findAction(std::string_view nameOrId) const;

    void enable();
    void disable();
    bool enabled() const; // true while any of its actions is enabled

  private:
    friend class ActionAsset;
    friend class AssetBuilder;
    ActionMap() = default;

    std::string name_, id_;
    ActionAsset* asset_ = nullptr;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<InputBinding> bindings_; // fixed once the asset is built: actions point into it
    std::weak_ptr<char> life_;           // the asset's; a notice may destroy it mid-loop
};

} // namespace mk
