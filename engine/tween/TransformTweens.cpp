/*
 * Builds transform tweens by pairing a getter with a setter and handing both to a PropertyTween,
 * through startVec3 for whole vectors or startLocalAxis for one component. Both helpers fill in
 * the end value, duration, anchor and target, then pass the tween to the runner. Rotations
 * additionally install shortestPath, which rests on shortestAngleDelta.
 */
#include "engine/tween/TransformTweens.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/TweenRunner.h"
#include <cmath>

namespace mk {
namespace {

// Each Euler angle heads for the nearest turn of its target.
Vec3 shortestPath(const Vec3& start, const Vec3& end) {
    // The result may leave 0..360 on purpose: 350 to 10 gives 370, so the values climb through 360
    // instead of falling back through 180.
    return {start.x + shortestAngleDelta(start.x, end.x), start.y + shortestAngleDelta(start.y, end.y),
            start.z + shortestAngleDelta(start.z, end.z)};
}

// A tween of one Vec3 of the object, read and written through the two functions. The object is
// only touched while its anchor is alive (the tween checks before every step).
template <class Get, class Set>
Tween startVec3(SceneObject& object, Vec3 to, float duration, Get get, Set set, bool shortestTurn = false) {
    auto tween = std::make_shared<PropertyTween<Vec3>>();
    // The lambdas outlive this call, so they hold a plain pointer; the anchor set below is what
    // guards it.
    SceneObject* target = &object;
    tween->get = [target, get] { return get(*target); };
    tween->set = [target, set](const Vec3& v) { set(*target, v); };
    tween->end = to;
    tween->duration = duration;
    tween->anchor = object.anchor();
    tween->target = target;
    // Only the path is redirected; `end` stays `to`, so a turn heading for 370 still finishes on
    // 10.
    if (shortestTurn) tween->pathEnd = shortestPath;
    return startTween(std::move(tween));
}

// Writes a single float per step, so an x and a y tween can run together, whereas a whole-vector
// tween would overwrite both.
Tween startLocalAxis(SceneObject& object, float to, float duration, float Vec3::*axis) {
    auto tween = std::make_shared<PropertyTween<float>>();
    SceneObject* target = &object;
    tween->get = [target, axis] { return target->localPosition.*axis; };
    tween->set = [target, axis](const float& v) { target->localPosition.*axis = v; };
    tween->end = to;
    tween->duration = duration;
    tween->anchor = object.anchor();
    tween->target = target;
    return startTween(std::move(tween));
}

} // namespace

float shortestAngleDelta(float from, float to) {
    // fmod keeps the sign of its first argument, so one correction either way is enough: 350 to 10
    // gives -340, then 20; 10 to 350 gives 340, then -20.
    float d = std::fmod(to - from, 360.0f); // (-360, 360)
    if (d > 180) d -= 360;
    // The `<=` sends an exact half turn the positive way: 180 to 0 gives -180, then 180.
    if (d <= -180) d += 360;
    return d;
}

Tween tweenMove(SceneObject& object, Vec3 to, float duration) {
    // Getter and setter must use the same space, or a world start would be written back as a local
    // value.
    return startVec3(
        object, to, duration, [](SceneObject& o) { return o.position(); },
        [](SceneObject& o, const Vec3& v) { o.setPosition(v); });
}

Tween tweenLocalMove(SceneObject& object, Vec3 to, float duration) {
    return startVec3(
        object, to, duration, [](SceneObject& o) { return o.localPosition; },
        [](SceneObject& o, const Vec3& v) { o.localPosition = v; });
}

Tween tweenLocalMoveX(SceneObject& object, float to, float duration) {
    return startLocalAxis(object, to, duration, &Vec3::x);
}
Tween tweenLocalMoveY(SceneObject& object, float to, float duration) {
    return startLocalAxis(object, to, duration, &Vec3::y);
}
Tween tweenLocalMoveZ(SceneObject& object, float to, float duration) {
    return startLocalAxis(object, to, duration, &Vec3::z);
}

Tween tweenRotate(SceneObject& object, Vec3 toEuler, float duration) {
    // Extra full turns are not played: from 0 to 720 the shortest delta is 0.
    return startVec3(
        object, toEuler, duration, [](SceneObject& o) { return o.rotation(); },
        [](SceneObject& o, const Vec3& v) { o.setRotation(v); }, true);
}

Tween tweenLocalRotate(SceneObject& object, Vec3 toEuler, float duration) {
    return startVec3(
        object, toEuler, duration, [](SceneObject& o) { return o.localRotation; },
        [](SceneObject& o, const Vec3& v) { o.localRotation = v; }, true);
}

Tween tweenScale(SceneObject& object, Vec3 to, float duration) {
    return startVec3(
        object, to, duration, [](SceneObject& o) { return o.localScale; },
        [](SceneObject& o, const Vec3& v) { o.localScale = v; });
}

Tween tweenScale(SceneObject& object, float to, float duration) {
    return tweenScale(object, Vec3{to, to, to}, duration);
}

} // namespace mk
