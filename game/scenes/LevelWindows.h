#pragma once
// What the level draws over the table: the blood overlays and the damage flash, the leave-run
// question and the result window, and the veil that dissolves when the floor begins.
#include "game/level/content/LevelContent.h"

namespace mk {

class SceneObject;
class MainHero;
class MoveByFinger;

// The blood overlays and the damage flash of the hero.
void buildOverlays(SceneObject& canvas, MainHero& hero);

// The leave-run question and the result window under one parent; `heroPortrait` is the played hero's
// picture the result window shows on a win.
void buildWindows(SceneObject& canvas, MoveByFinger& moveByFinger, const std::string& heroPortrait);

// The full-screen veil with its dissolving material; the canvas's last child.
void buildVeil(SceneObject& canvas, MoveByFinger& moveByFinger);

} // namespace mk
