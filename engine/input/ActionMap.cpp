#include "engine/input/ActionMap.h"
#include "engine/input/TextCase.h"

namespace mk {

// Ids may be written with braces ("{...}") by other tools.
static std::string_view stripBraces(std::string_view s) {
    if (s.size() >= 2 && s.front() == '{' && s.back() == '}') return s.substr(1, s.size() - 2);
    return s;
}

InputAction* ActionMap::findAction(std::string_view nameOrId) const {
    for (const auto& a : actions_)
        if (equalsIgnoreCase(a->name(), nameOrId)) return a.get();
    const std::string_view id = stripBraces(nameOrId);
    for (const auto& a : actions_)
        if (!id.empty() && equalsIgnoreCase(a->id(), id)) return a.get();
    return nullptr;
}

// Enabling and disabling may deliver notices, and a subscriber may destroy the asset.
void ActionMap::enable() {
    const std::weak_ptr<char> life = life_;
    for (std::size_t i = 0; !life.expired() && i < actions_.size(); ++i)
        actions_[i]->enable();
}

void ActionMap::disable() {
    const std::weak_ptr<char> life = life_;
    for (std::size_t i = 0; !life.expired() && i < actions_.size(); ++i)
        actions_[i]->disable();
}

bool ActionMap::enabled() const {
    for (const auto& a : actions_)
        if (a->enabled()) return true;
    return false;
}

} // namespace mk
