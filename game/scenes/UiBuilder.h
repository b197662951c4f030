#pragma once
// Small helpers that scene builders use to lay out canvases, panels, pictures and texts.
#include "engine/math/Vec.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include <memory>
#include <string>

namespace mk::ui {

// A root whose children are placed in canvas pixels around the centre of the 1920 x 1080 canvas.
std::unique_ptr<SceneObject> makeCanvas(const std::string& name, int sortingOrder = 0);

// A child placed at `centre` (canvas pixels from the centre, y up) with an image of `size`.
Image& addImage(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size, Color color,
                const std::string& picture = "");

Text& addText(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& text,
              float fontSize, Color color = {1, 1, 1, 1});

// A graphic of type T (an Image, a Text or one of their kinds) on a new child placed at `centre`.
template <class T> T& addGraphic(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
    SceneObject* o = parent.addChild(name);
    o->localPosition = {centre.x, centre.y, 0};
    T& graphic = o->addComponent<T>();
    graphic.size = size;
    return graphic;
}

// A plain rounded rectangle that lets the pointer through: panels, plates, badges.
Image& addPanel(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size, Color color,
                float cornerRadius = 0);

// Only the outline of a rounded rectangle, `thickness` wide; lets the pointer through.
Image& addOutline(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size, Color color,
                  float cornerRadius, float thickness);

// A square picture `side` wide, tinted by `color`; lets the pointer through.
Image& addIcon(SceneObject& parent, const std::string& name, Vec2 centre, float side, Color color,
               const std::string& picture);

} // namespace mk::ui
