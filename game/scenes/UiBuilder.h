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

} // namespace mk::ui
