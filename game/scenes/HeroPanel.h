#pragma once
// The hero's side of the level: the panel with portrait, name, the four stat bars with their
// "current / maximum" texts, armor, statuses, status flashes, skill button and counters; the
// floor line; the relic bar and its relic template. Everything it builds is wired into the hero.
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/level/content/LevelContent.h"

namespace mk {

class SceneObject;
class MainHero;
class MoveByFinger;
class Relic;
struct LevelEffects;

// The panel on the left of the canvas and the floor line at the top; sets the hero's display fields,
// tables and effects. `moveByFinger` receives the vampire's bite counter.
SceneObject* buildHeroPanel(SceneObject& canvas, MainHero& hero, MoveByFinger& moveByFinger,
                            const HeroTables& tables, const LevelEffects& effects);

// The relic bar under `parent`, with its relic template: sets the hero's `allRelics` and `relic`.
SceneObject* buildRelicBar(SceneObject& parent, MainHero& hero, const RelicTables& tables);

// Copies the relic tables onto a relic component (the bar's relics, and the one relic cards read).
void fillRelicTables(Relic& relic, const RelicTables& tables);

} // namespace mk
