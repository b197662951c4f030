#pragma once
// The level's messages on the information line: a key of the locale table shown in the current
// language, with its line breaks made real.
#include <string>

namespace mk {

// The text of `key`; a key missing from the table shows as the key itself, so a gap stays visible.
std::string levelText(const std::string& key);

} // namespace mk
