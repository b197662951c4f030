#pragma once
// The common kind of tween: reads a value when it starts, then writes start + (end - start) x eased
// progress each frame and the exact end value at the end. Used by the transform, colour,
// material and float tweens.
#include "engine/math/Vec.h"
#include "engine/tween/TweenState.h"
#include <functional>

namespace mk {

inline float lerpUnclamped(float a, float b, float k) {
    return a + (b - a) * k;
}
inline Vec3 lerpUnclamped(Vec3 a, Vec3 b, float k) {
    return {lerpUnclamped(a.x, b.x, k), lerpUnclamped(a.y, b.y, k), lerpUnclamped(a.z, b.z, k)};
}
inline Color lerpUnclamped(Color a, Color b, float k) {
    return {lerpUnclamped(a.r, b.r, k), lerpUnclamped(a.g, b.g, k), lerpUnclamped(a.b, b.b, k),
            lerpUnclamped(a.a, b.a, k)};
}

template <class V> struct PropertyTween : TweenState {
    std::function<V()> get;            // reads the start value (unless `hasFrom`)
    std::function<void(const V&)> set; // writes each value
    V from{};                          // the start (captured, or given when `hasFrom`)
    V end{};                           // the exact value written at the end
    bool hasFrom = false;
    // Optional: where the path heads for a start (rotations take the shortest way to `end`).
    std::function<V(const V& start, const V& end)> pathEnd;

  protected:
    void begin() override {
        if (!hasFrom && get) from = get();
        pathTo_ = pathEnd ? pathEnd(from, end) : end;
    }
    void apply(float k) override {
        if (set) set(lerpUnclamped(from, pathTo_, k));
    }
    void applyEnd() override {
        if (set) set(end);
    }

  private:
    V pathTo_{};
};

} // namespace mk
