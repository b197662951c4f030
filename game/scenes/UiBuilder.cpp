/*
 * Builds canvas roots and the graphics placed on them. The image helpers are layered: addOutline
 * goes through addPanel, which like addIcon goes through addImage, so a change in addImage reaches
 * them all. The caller owns a new canvas until it is spawned, while the returned graphics belong
 * to children of the given parent.
 */
#include "game/scenes/UiBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"

namespace mk::ui {

std::unique_ptr<SceneObject> makeCanvas(const std::string& name, int sortingOrder) {
    auto canvas = std::make_unique<SceneObject>(name);
    // Scales one canvas pixel down to 1 / kPixelsPerUnit of a world unit, which lets children
    // state positions and sizes in pixels.
    canvas->localScale = {1 / Engine::kPixelsPerUnit, 1 / Engine::kPixelsPerUnit, 1};
    canvas->addComponent<Canvas>().sortingOrder = sortingOrder;
    return canvas;
}

Image& addImage(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size, Color color,
                const std::string& picture) {
    SceneObject* o = parent.addChild(name);
    o->localPosition = {centre.x, centre.y, 0};
    auto& img = o->addComponent<Image>();
    img.size = size;
    img.color = color;
    img.picture = picture;
    return img;
}

Text& addText(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& text,
              float fontSize, Color color) {
    SceneObject* o = parent.addChild(name);
    o->localPosition = {centre.x, centre.y, 0};
    auto& t = o->addComponent<Text>();
    t.size = size;
    t.text = text;
    t.fontSize = fontSize;
    // Caps best fit at the requested size, so a caller that turns it on gets no larger text. A
    // caller that changes fontSize later must change this as well.
    t.bestFitMaxSize = fontSize;
    t.color = color;
    return t;
}

Image& addPanel(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size, Color color,
                float cornerRadius) {
    Image& img = addImage(parent, name, centre, size, color);
    img.cornerRadius = cornerRadius;
    // addImage leaves this flag at the component's default, so it is cleared here, for outlines
    // too.
    img.raycastTarget = false;
    return img;
}

Image& addOutline(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size, Color color,
                  float cornerRadius, float thickness) {
    Image& img = addPanel(parent, name, centre, size, color, cornerRadius);
    img.border = thickness;
    return img;
}

Image& addIcon(SceneObject& parent, const std::string& name, Vec2 centre, float side, Color color,
               const std::string& picture) {
    Image& img = addImage(parent, name, centre, {side, side}, color, picture);
    img.raycastTarget = false;
    return img;
}

} // namespace mk::ui
