#pragma once
// Something drawn and hit by the pointer: images and texts.
#include "engine/math/Vec.h"
#include "engine/platform/Host.h"
#include "engine/scene/Component.h"
#include <vector>

namespace mk {

class Graphic : public Component {
  public:
    Graphic* asGraphic() final { return this; }
    const Graphic* asGraphic() const final { return this; }
    Color color;
    bool raycastTarget = true; // catches the pointer
    Vec2 size{100, 100};       // width and height in local units (canvas pixels under a canvas)

    // Adds this graphic's draw commands, placed by its object's world matrix.
    virtual void emit(std::vector<DrawCommand>& out) const = 0;
    // The drawn quad in canvas pixels.
    Quad canvasQuad() const;
    // Whether a canvas-pixel point lies on the drawn rectangle.
    bool contains(Vec2 canvasPoint) const;
};

} // namespace mk
