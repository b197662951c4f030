#pragma once
// Reads the level's tables from <contentDir>/level/ (cards.json, heroes.json, relics.json, floors.json,
// upgrades.json) and checks them against the rules the level relies on (LevelContentRules.h).
#include "game/level/content/LevelContent.h"
#include <filesystem>
#include <string>

namespace mk {

// True when every file reads and every rule holds; then `out` holds the tables. Otherwise `out` is left
// as it was and `error` names the file, the field and what is wrong (one line per broken rule).
bool loadLevelContent(const std::filesystem::path& contentDir, LevelContent& out, std::string& error);

} // namespace mk
