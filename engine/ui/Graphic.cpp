#include "engine/ui/Graphic.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include <cmath>

namespace mk {

Quad Graphic::canvasQuad() const {
    Affine m = object().worldMatrix();
    Vec2 centre = Engine::worldToCanvas(m.apply({0, 0}));
    Vec2 ax = m.applyVector({size.x, 0});
    Vec2 ay = m.applyVector({0, size.y});
    float w = std::sqrt(ax.x * ax.x + ax.y * ax.y) * Engine::kPixelsPerUnit;
    float h = std::sqrt(ay.x * ay.x + ay.y * ay.y) * Engine::kPixelsPerUnit;
    // World angles turn counter-clockwise with y up; the canvas turns clockwise with y down.
    float angle = (ax.x == 0 && ax.y == 0) ? 0 : -std::atan2(ax.y, ax.x) * 180.0f / 3.14159265358979f;
    if (m.determinant() < 0 && ax.x < 0) angle += 180; // mirrored by a half turn: keep it upright
    return {centre, {w, h}, angle};
}

bool Graphic::contains(Vec2 canvasPoint) const {
    Quad q = canvasQuad();
    if (q.size.x < 0.5f || q.size.y < 0.5f) return false; // edge-on: nothing to hit
    Affine m = object().worldMatrix();
    Vec2 local = m.inverse().apply(Engine::canvasToWorld(canvasPoint));
    return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}

} // namespace mk
