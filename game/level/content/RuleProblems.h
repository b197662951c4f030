#pragma once
// What the rule checks of the level's tables share: the list of problems and how a place is named.
#include "game/level/CardEnums.h"
#include "game/level/content/LevelContent.h"
#include <string>
#include <string_view>
#include <vector>

namespace mk::content_rules {

class Problems {
  public:
    void add(std::string_view file, std::string_view place, const std::string& what) {
        lines.push_back(std::string(file) + ": " + std::string(place) + ": " + what);
    }
    std::vector<std::string> lines;
};

// Where entry i of a table stands in its file: enemy, boss and spell templates, heroes, relics and
// upgrades list rows ("card_enemy.entries[3].cardValue"), weapons and armor flat lists ("cardValue[3]").
std::string entryPlace(std::string_view owner, std::string_view rows, std::string_view field, std::size_t i);

// The kinds whose tables are rows in "entries".
bool hasRows(CardType kind);
// Kinds whose hover text comes from the template, since their set-up chooses none.
bool needsDescription(CardType kind);

// The sixteen templates: kinds, pictures, prices and the tables each kind's set-up indexes.
void checkCardTemplates(const CardTemplates& cards, Problems& problems);

} // namespace mk::content_rules
