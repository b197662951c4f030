#pragma once
// Scene 0, the main menu: builds the menu's support objects, its music, its screens (the menu itself,
// the hero choice, the upgrades, the relic choice) and windows (settings, credits), the veil of the
// run start, and wires MainMenu, SelectRelic and Settings to the objects they show themselves with.
namespace mk {

class Engine;

void buildMenuScene(Engine& engine);

} // namespace mk
