#pragma once
// The text of content/input/MyControl.json, embedded in the program when it is built.
#include <string_view>

namespace mk {

std::string_view myControlDescription();

} // namespace mk
