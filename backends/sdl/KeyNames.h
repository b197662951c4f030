#pragma once
// Names of keyboard keys as the input paths write them ("w", "upArrow", "space", "leftShift", "1"),
// by physical key position (SDL scancode), so WASD stays where it is on any layout.
#include <string_view>

namespace mk::sdl {

// "" for a key the game has no name for.
std::string_view keyName(int scancode);

} // namespace mk::sdl
