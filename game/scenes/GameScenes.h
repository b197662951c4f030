#pragma once
// Registers every scene of the game with the engine by its number.
namespace mk {
class Engine;

namespace scenes {
constexpr int kMainMenu = 0;
constexpr int kLevel = 1;
constexpr int kShowcase = 100; // developer scene: pictures and texts in every script
} // namespace scenes

void registerGameScenes(Engine& engine);

} // namespace mk
