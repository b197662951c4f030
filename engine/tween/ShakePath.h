#pragma once
// The offsets a shake or a punch adds to its start value, as pure functions of progress, so the
// shapes are fixed by their parameters and a seed alone.
#include "engine/math/Vec.h"
#include <cstdint>
#include <vector>

namespace mk {

// A zigzag through random points around the start: from 0 out to a first point, on to the
// next on roughly the opposite side, and so on, and back to 0. Every point lies within
// `strength` on each axis; an axis of strength 0 stays still.
class ShakePath {
  public:
    // `vibrato`: turning points per second (at least 2 in all); `randomness`: degrees (0..180)
    // by which each new direction may stray from straight back; `fadeOut`: the points shrink
    // towards the end.
    ShakePath(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut, std::uint32_t seed);
    ShakePath() = default;
    // The offset at progress k (0..1; outside is clamped): 0 at both ends.
    Vec3 at(float k) const;
    // Start, turning points, end.
    const std::vector<Vec3>& points() const { return points_; }

  private:
    std::vector<Vec3> points_;
};

// A punch: an oscillation around the start that first swings to `punch`, then back past the
// start by `elasticity` (0..1) of each swing, decaying to 0 at k = 1. `vibrato`: swings per
// second (at least 2 in all).
Vec3 punchOffset(Vec3 punch, float duration, int vibrato, float elasticity, float k);

// A fresh seed for each shake that is given none: deterministic for a run, and independent of
// the game's shared random generator.
std::uint32_t nextShakeSeed();

} // namespace mk
