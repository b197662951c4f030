#pragma once
// The hostile save the scene start-up tests share: every integer key of the key catalogue at INT_MAX,
// INT_MIN and -1, one at a time. A scene test feeds each into the save and starts its scene.
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include <cctype>
#include <climits>
#include <string>
#include <vector>

namespace mk::test {

struct ExtremeCase {
    std::string key;
    int value;
};

// Numbered keys take the entry the scene tests use: stored hand entry 0, the counter of relic 5.
inline std::vector<ExtremeCase> extremeCases() {
    std::vector<ExtremeCase> cases;
    for (const SavedIntRange& range : savedIntRanges()) {
        const std::string key = !range.numbered                             ? std::string(range.key)
                                : range.key == keys::RelicCountPlayCardWord ? keys::relicCountPlayCard(5)
                                                                            : keys::numbered(range.key, 0);
        for (const int value : {INT_MAX, INT_MIN, -1})
            cases.push_back({key, value});
    }
    return cases;
}

inline std::string extremeCaseName(const ExtremeCase& c) {
    std::string name = c.key + (c.value == INT_MAX   ? "_intMax"
                                : c.value == INT_MIN ? "_intMin"
                                                     : "_minusOne");
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

} // namespace mk::test
