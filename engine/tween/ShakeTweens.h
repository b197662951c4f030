#pragma once
// Shakes and punches: the object moves around its start value and is back on it exactly when
// the tween ends. They run on the local transform with linear timing unless an ease is set
// (a shake's own fade-out does the slowing). Each shake draws its path from a generator of its
// own, seeded by `seed` or, when that is 0, from a running count: the game's shared random
// generator is never touched.
#include "engine/math/Vec.h"
#include "engine/tween/Tween.h"
#include <cstdint>

namespace mk {

class SceneObject;

// `strength`: the largest offset on each axis (local units); `vibrato`: turning points per
// second; `randomness`: 0..180 degrees by which each swing may stray from straight back;
// `fadeOut`: the swings shrink to nothing towards the end.
Tween tweenShakePosition(SceneObject& object, float duration, Vec3 strength, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true, std::uint32_t seed = 0);
// A single strength shakes in the drawn plane: x and y.
Tween tweenShakePosition(SceneObject& object, float duration, float strength, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true, std::uint32_t seed = 0);
// As the position shake, on the local Euler angles (degrees).
Tween tweenShakeRotation(SceneObject& object, float duration, Vec3 strength, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true, std::uint32_t seed = 0);
// A single strength turns about the axis facing the viewer (z).
Tween tweenShakeRotation(SceneObject& object, float duration, float strength, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true, std::uint32_t seed = 0);
// Swings the local scale out by `punch` and back around its start, `vibrato` swings per second,
// overshooting the start on the way back by `elasticity` (0..1) of each swing.
Tween tweenPunchScale(SceneObject& object, Vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);

} // namespace mk
