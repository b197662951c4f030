#pragma once
// Tweens of a scene object's transform. Each starts from the value the object has when the tween
// starts running (after its delay) and ends with the object: once it is destroyed the tween is
// dropped without callbacks. Durations are in seconds of game time; the easing is out-quad.
#include "engine/math/Vec.h"
#include "engine/tween/Tween.h"

namespace mk {

class SceneObject;

// World position.
Tween tweenMove(SceneObject& object, Vec3 to, float duration);
// Local position, all axes or one (the other axes stay free for other tweens).
Tween tweenLocalMove(SceneObject& object, Vec3 to, float duration);
Tween tweenLocalMoveX(SceneObject& object, float to, float duration);
Tween tweenLocalMoveY(SceneObject& object, float to, float duration);
Tween tweenLocalMoveZ(SceneObject& object, float to, float duration);
// Euler degrees, each axis turning the shortest way (350 to 10 turns +20); ends on exactly `toEuler`.
Tween tweenRotate(SceneObject& object, Vec3 toEuler, float duration); // world rotation
Tween tweenLocalRotate(SceneObject& object, Vec3 toEuler, float duration);
// Local scale, per axis or the same on every axis.
Tween tweenScale(SceneObject& object, Vec3 to, float duration);
Tween tweenScale(SceneObject& object, float to, float duration);

// The signed turn in (-180, 180] that takes angle `from` to angle `to` (degrees).
float shortestAngleDelta(float from, float to);

} // namespace mk
