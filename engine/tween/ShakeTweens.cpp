/*
 * Runs shakes and punches as tweens that write a start value plus an offset into one Vec3 member
 * of a scene object. The public functions pick the member and the offset function; startOffset
 * packs both into an OffsetTween and hands it to the runner. The start is captured when the tween
 * begins, after any delay, and every later write is relative to it.
 */
#include "engine/tween/ShakeTweens.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/ShakePath.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/TweenState.h"
#include <functional>

namespace mk {
namespace {

// Adds an offset, a function of progress, to the value the object has when the tween starts;
// the end puts the start value back.
struct OffsetTween : TweenState {
    // Pointer to member, so one tween type serves position, rotation and scale. It and `object`
    // must be set before the tween begins, as they are used unchecked.
    Vec3 SceneObject::*field = nullptr;
    SceneObject* object = nullptr;
    std::function<Vec3(float)> offsetAt;

  protected:
    void begin() override { start_ = object->*field; }
    // Adds to the captured start, not the current value, so offsets never pile up: start 5 with
    // offsets 2, then -1, gives 7, then 4.
    void apply(float k) override { object->*field = start_ + offsetAt(k); }
    // Bypasses offsetAt, so the start returns without rounding error.
    void applyEnd() override { object->*field = start_; }

  private:
    Vec3 start_;
};

Tween startOffset(SceneObject& object, Vec3 SceneObject::*field, float duration,
                  std::function<Vec3(float)> offsetAt) {
    auto tween = std::make_shared<OffsetTween>();
    tween->field = field;
    tween->object = &object;
    tween->offsetAt = std::move(offsetAt);
    tween->duration = duration;
    // Replaces the OutQuad default, which would crowd the swings into the early part of the tween.
    tween->ease = Ease::Linear;
    tween->anchor = object.anchor();
    tween->target = &object;
    return startTween(std::move(tween));
}

Tween startShake(SceneObject& object, Vec3 SceneObject::*field, float duration, Vec3 strength, int vibrato,
                 float randomness, bool fadeOut, std::uint32_t seed) {
    // The path is drawn at the call, even if a delay is set afterwards. A non-zero seed with the
    // same parameters repeats the same path.
    ShakePath path(duration, strength, vibrato, randomness, fadeOut, seed != 0 ? seed : nextShakeSeed());
    return startOffset(object, field, duration, [path = std::move(path)](float k) { return path.at(k); });
}

} // namespace

Tween tweenShakePosition(SceneObject& object, float duration, Vec3 strength, int vibrato, float randomness,
                         bool fadeOut, std::uint32_t seed) {
    return startShake(object, &SceneObject::localPosition, duration, strength, vibrato, randomness, fadeOut,
                      seed);
}

Tween tweenShakePosition(SceneObject& object, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut, std::uint32_t seed) {
    return tweenShakePosition(object, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut,
                              seed);
}

Tween tweenShakeRotation(SceneObject& object, float duration, Vec3 strength, int vibrato, float randomness,
                         bool fadeOut, std::uint32_t seed) {
    return startShake(object, &SceneObject::localRotation, duration, strength, vibrato, randomness, fadeOut,
                      seed);
}

Tween tweenShakeRotation(SceneObject& object, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut, std::uint32_t seed) {
    return tweenShakeRotation(object, duration, Vec3{0, 0, strength}, vibrato, randomness, fadeOut, seed);
}

Tween tweenPunchScale(SceneObject& object, Vec3 punch, float duration, int vibrato, float elasticity) {
    // Captures by copy because the lambda runs in later frames, when these parameters are gone.
    return startOffset(object, &SceneObject::localScale, duration,
                       [=](float k) { return punchOffset(punch, duration, vibrato, elasticity, k); });
}

} // namespace mk
