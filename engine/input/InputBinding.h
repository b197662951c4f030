#pragma once
// One binding of an action map as the description stores it.
#include <string>
#include <string_view>
#include <vector>

namespace mk {

struct InputBinding {
    std::string name; // a composite's name, or a part's direction
    std::string id;
    std::string path; // a control path, or a composite's kind ("Dpad", "2DVector")
    std::string interactions;
    std::string processors;
    std::string groups; // control scheme names separated by ';'
    std::string action; // the name of the action in its map
    bool isComposite = false;
    bool isPartOfComposite = false;

    // The scheme names of `groups`, empty entries (a leading ';') left out.
    std::vector<std::string_view> groupList() const;
    bool inGroup(std::string_view group) const;

    // True when every field the mask sets (name, id, path, groups, action) matches; a mask's
    // groups match when the binding is in any of them. With `ungroupedMatches`, a binding in no
    // group passes the group test: it belongs to no scheme and is live whatever the scheme.
    bool matches(const InputBinding& mask, bool ungroupedMatches = false) const;
};

// A mask that keeps the bindings of the given groups ("Gamepad", "Keyboard&Mouse;Touch").
InputBinding maskByGroup(std::string_view groups);

} // namespace mk
