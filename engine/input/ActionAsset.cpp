/*
 * Finds and switches on or off the maps and actions of one asset, and lists their bindings.
 * Lookups walk the maps in order and return plain pointers into what the asset owns. Calls that
 * enable or disable hold a weak pointer to life_ and test it between steps, so their loops end if
 * the asset is destroyed on the way.
 */
#include "engine/input/ActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TextCase.h"

namespace mk {

ActionAsset::ActionAsset() : life_(std::make_shared<char>()) {}

ActionAsset::~ActionAsset() {
    if (system_) system_->forget(*this);
}

// Presses in progress are canceled; controls held on the new devices become the baseline.
void ActionAsset::restartEnabledActions() {
    const std::weak_ptr<char> life = life_;
    for (InputAction* a : actions()) {
        // The list is a copy, but its pointers die with the asset, so this test comes before `a`
        // is touched.
        if (life.expired()) return;
        if (!a->enabled()) continue;
        a->disable();
        if (!life.expired()) a->enable();
    }
}

ActionMap* ActionAsset::findMap(std::string_view nameOrId) const {
    for (const auto& m : maps_)
        if (equalsIgnoreCase(m->name(), nameOrId)) return m.get();
    // Ids get a second pass, so a name in a later map beats an id in an earlier one.
    for (const auto& m : maps_)
        if (!nameOrId.empty() && equalsIgnoreCase(m->id(), nameOrId)) return m.get();
    return nullptr;
}

InputAction* ActionAsset::findAction(std::string_view nameOrId) const {
    // Splits at the first slash: "A/B" looks only in map A, and other maps are not searched if
    // that fails.
    if (const auto slash = nameOrId.find('/'); slash != std::string_view::npos) {
        const ActionMap* map = findMap(nameOrId.substr(0, slash));
        return map ? map->findAction(nameOrId.substr(slash + 1)) : nullptr;
    }
    for (const auto& m : maps_)
        if (InputAction* a = m->findAction(nameOrId)) return a;
    return nullptr;
}

void ActionAsset::enable() {
    const std::weak_ptr<char> life = life_;
    for (std::size_t i = 0; !life.expired() && i < maps_.size(); ++i)
        maps_[i]->enable();
}

void ActionAsset::disable() {
    const std::weak_ptr<char> life = life_;
    for (std::size_t i = 0; !life.expired() && i < maps_.size(); ++i)
        maps_[i]->disable();
}

int ActionAsset::findControlSchemeIndex(std::string_view name) const {
    for (std::size_t i = 0; i < controlSchemes_.size(); ++i)
        if (equalsIgnoreCase(controlSchemes_[i].name, name)) return int(i);
    return -1;
}

bool ActionAsset::contains(const InputAction& action) const {
    return &action.map().asset() == this;
}

std::vector<InputAction*> ActionAsset::actions() const {
    std::vector<InputAction*> out;
    for (const auto& m : maps_)
        for (const auto& a : m->actions())
            out.push_back(a.get());
    return out;
}

std::vector<const InputBinding*> ActionAsset::bindings() const {
    std::vector<const InputBinding*> out;
    for (const auto& m : maps_)
        for (const auto& b : m->bindings())
            out.push_back(&b);
    return out;
}

BindingMatch ActionAsset::findBinding(const InputBinding& mask) const {
    for (InputAction* a : actions()) {
        const auto& list = a->bindings();
        // The index counts within the action's own bindings, not the whole asset.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->matches(mask)) return {int(i), a};
    }
    return {};
}

} // namespace mk
