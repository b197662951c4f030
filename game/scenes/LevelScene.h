#pragma once
// Scene 1, the level: builds one floor's scene from the content tables — the support objects, the
// hero with its panel, the play controller, the level with its board, hand and card templates, the
// windows and the veil — and wires every component to the objects it shows itself with.
#include "game/level/content/LevelContent.h"

namespace mk {

class Engine;

// How the scene is entered: by the game's own flow (the relic choice or the next floor), or as the
// program's first scene, where the developer start may begin a new run first (RunStart.h).
enum class LevelEntry { run, developer };

void buildLevelScene(Engine& engine, LevelEntry entry);

// The level's tables, read from the content folder once per process; empty (with a log line) when
// they cannot be read.
const LevelContent& sharedLevelContent(Engine& engine);

} // namespace mk
