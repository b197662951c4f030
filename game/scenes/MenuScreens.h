#pragma once
// The screens and windows of the main menu, each built under the menu's canvas and wired to the
// component whose operations its controls call.
#include "game/level/content/LevelContent.h"

namespace mk {

class SceneObject;
class MainMenu;
class SelectRelic;
class Settings;

// The menu itself: the title and the buttons to the hero choice, the upgrades, the settings, the
// credits and out of the game.
SceneObject* buildMainScreen(SceneObject& canvas, MainMenu& menu);

// The hero carousel with its six portraits, the hero panel, Play, the unlock button and the locked mark.
SceneObject* buildHeroScreen(SceneObject& canvas, MainMenu& menu, const HeroTables& heroes);

// The upgrade carousel, its panel, the price and buy button and the maximum mark.
SceneObject* buildUpgradeScreen(SceneObject& canvas, MainMenu& menu, const UpgradeTables& upgrades);

// The relic carousel of three cards, its panel and the run's start; carries `SelectRelic`, which is
// added here and set by the caller.
SceneObject* buildRelicScreen(SceneObject& canvas, MainMenu& menu, SelectRelic*& selectRelic);

// The settings window: the sound, music and pointer-speed rows, the flags, the resolution control and
// the wishlist button.
SceneObject* buildSettingsWindow(SceneObject& canvas, MainMenu& menu, Settings& settings);

// The credits window: the sources of the pictures, flags, fonts and sounds, with their licences.
SceneObject* buildCreditsWindow(SceneObject& canvas, MainMenu& menu);

} // namespace mk
