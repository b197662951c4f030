#pragma once
// Reads of save-store integers that the menus use as levels or indices: a value outside its range or
// the key catalogue's (an edited or damaged save) is logged with the key and taken at the nearer end.
#include <string_view>

namespace mk {

int readIntWithin(std::string_view key, int low, int high);

} // namespace mk
