#pragma once
// The middle of the level: the table with the board grid and the borders laid under its cells, the
// reward and shop windows with their grid, the information line and the hand with its slots; and the
// right panel with the relic bar, the discard place and the leave-run button.
#include "engine/scene/Prefab.h"
#include <vector>

namespace mk {

class SceneObject;
class DungeonBehaviour;
class MoveByFinger;
class MainHero;
struct RelicTables;

// The cell borders, one drawn at random under each board cell.
std::vector<Prefab> makeBorderPrefabs();

// The table, the reward windows and grid, and the information line (drawn under the cards).
void buildBoardTable(SceneObject& canvas, DungeonBehaviour& dungeon, MoveByFinger& moveByFinger);

// The board grid and the hand with its slots, in that drawing order (the hand over the board).
void buildBoardAndHand(SceneObject& canvas, DungeonBehaviour& dungeon);

// The right panel: relic bar, discard place ("DestroyPlace") and the leave-run button.
void buildRightPanel(SceneObject& canvas, MainHero& hero, MoveByFinger& moveByFinger,
                     const RelicTables& relics);

} // namespace mk
