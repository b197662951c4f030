#pragma once
// Registers every scene of the game with the engine by its number.
#include <array>

namespace mk {
class Engine;

namespace scenes {
constexpr int kMainMenu = 0;
constexpr int kLevel = 1;
constexpr int kShowcase = 100; // developer scene: pictures and texts in every script
// Every number registerGameScenes gives a scene; the command line refuses any other.
inline constexpr std::array<int, 3> kAll{kMainMenu, kLevel, kShowcase};
} // namespace scenes

void registerGameScenes(Engine& engine);

} // namespace mk
