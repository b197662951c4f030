#pragma once
// The per-hero tables, indexed by the HeroType number: the content holds them as read and the hero
// starts with a copy.
#include <string>
#include <vector>

namespace mk {

struct HeroTables {
    std::vector<int> heroLife, heroMana, heroHungry, heroFear; // maxima a new run starts with
    std::vector<int> manaForSkills;
    std::vector<std::string> names;            // name keys
    std::vector<std::string> heroDescription;  // description keys
    std::vector<std::string> allHeroPortraits; // picture paths
};

} // namespace mk
