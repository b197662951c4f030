/*
 * Splits a binding's group text and tests bindings against a mask, which is itself an InputBinding
 * whose empty fields leave their test out. matches() compares field by field and ends with the
 * groups, through groupList() and inGroup().
 */
#include "engine/input/InputBinding.h"
#include "engine/input/TextCase.h"

namespace mk {

std::vector<std::string_view> InputBinding::groupList() const {
    // The views point into `groups`, so they must not outlive it or a change to it; ";A;B" gives
    // "A" and "B".
    std::vector<std::string_view> out;
    std::string_view rest = groups;
    while (!rest.empty()) {
        const auto cut = rest.find(';');
        const std::string_view part = rest.substr(0, cut);
        if (!part.empty()) out.push_back(part);
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    return out;
}

bool InputBinding::inGroup(std::string_view group) const {
    for (auto g : groupList())
        if (equalsIgnoreCase(g, group)) return true;
    return false;
}

bool InputBinding::matches(const InputBinding& mask, bool ungroupedMatches) const {
    if (!mask.name.empty() && !equalsIgnoreCase(mask.name, name)) return false;
    // Ids compare exactly, unlike the other fields, which ignore ASCII letter case.
    if (!mask.id.empty() && mask.id != id) return false;
    if (!mask.path.empty() && !equalsIgnoreCase(mask.path, path)) return false;
    if (!mask.action.empty() && !equalsIgnoreCase(mask.action, action)) return false;
    const auto wanted = mask.groupList();
    if (!wanted.empty()) {
        if (ungroupedMatches && groupList().empty()) return true;
        bool any = false;
        for (auto g : wanted)
            any = any || inGroup(g);
        if (!any) return false;
    }
    return true;
}

InputBinding maskByGroup(std::string_view groups) {
    InputBinding mask;
    mask.groups = std::string(groups);
    return mask;
}

} // namespace mk
