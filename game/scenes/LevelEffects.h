#pragma once
// The level's effects: prefabs spawned at cards (a puff, the knight's strike, the vampire's bite, the
// torch, the mark, the twist) and flashes that play each time they are shown and then hide.
#include "engine/math/Vec.h"
#include "engine/scene/Prefab.h"
#include <string>

namespace mk {

class SceneObject;

struct LevelEffects {
    Prefab puff;         // an empty card turned up, an alarm removed, a hit
    Prefab knightStrike; // the knight's skill
    Prefab vampireBite;  // the vampire's skill
    Prefab torch, mark, twist;
};

LevelEffects makeLevelEffects();

// A hidden picture under `parent` that, each time it is shown, bursts out and fades, then hides itself.
SceneObject* addFlashEffect(SceneObject& parent, const std::string& name, Vec2 centre, float side,
                            Color color, const std::string& picture);

} // namespace mk
