#pragma once
// What a floor offers once its exit has been taken.
#include <optional>
#include <string_view>

namespace mk {

enum class ResultType : int {
    none = 0,         // restoration when any stat is at or below half, else cards
    lifeOrHungry = 1, // restoration when any stat is below its maximum, else cards
    relics = 2,       // three relics
    cards = 3,        // a weapon, an armor and a spell
    shop = 4,         // seven cards for gold
};

std::string_view toName(ResultType value);
std::optional<ResultType> resultTypeFromName(std::string_view name);

} // namespace mk
