#pragma once
// The achievements earned on this desktop, kept in a small JSON file of the data folder
// ({"earned": [identifier, ...]}), written whole and atomically.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

inline constexpr const char* achievementsFileName = "achievements.json";

// The identifiers recorded in the folder's file, in the order they were earned. A missing file
// gives none; a damaged or unreadable one is logged and gives none.
std::vector<std::string> readAchievements(const std::filesystem::path& folder);

// Adds the identifier to the folder's file and logs "achievement earned: <identifier>"; true when it
// was new. One already recorded writes nothing. A damaged file is moved aside, never deleted, and a
// fresh one started; a file that cannot be read now is left as it is and nothing is recorded.
bool recordAchievement(const std::filesystem::path& folder, std::string_view identifier);

} // namespace mk
