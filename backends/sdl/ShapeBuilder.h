#pragma once
// Turns a plain image (rectangle, rounded rectangle, outline, partly filled bar) into triangles in
// canvas pixels, rotated about its centre, with a thin fading rim so edges look smooth.
#include "engine/platform/Host.h"
#include <vector>

namespace mk::sdl {

struct ShapeVertex {
    Vec2 pos;        // canvas pixels
    float alpha = 1; // scales the shape's alpha: 0 on the outside of the smoothing rim
    Vec2 uv;         // 0..1 along the quad's longer side, for the dissolve pattern
};

// Appends three vertices per triangle. `feather` is the width of the smoothing rim (0 = hard edges).
void buildShape(const DrawImage& image, float feather, std::vector<ShapeVertex>& out);

} // namespace mk::sdl
