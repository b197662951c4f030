/*
 * Turns the image's fields into one draw command in canvas pixels, or into none when it is
 * transparent, has no drawn area or is fully dissolved.
 */
#include "engine/ui/Image.h"
#include <algorithm>

namespace mk {

void Image::emit(std::vector<DrawCommand>& out) const {
    if (color.a <= 0.001f) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Image;
    DrawImage& d = cmd.image;
    d.quad = canvasQuad();
    if (d.quad.size.x < 0.01f || d.quad.size.y < 0.01f) return;
    d.picture = picture;
    d.color = color;
    d.fill = fillMethod;
    d.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    // Radius and border are in local units, so they follow the drawn width: a size.x of 100 drawn
    // 200 wide doubles both.
    float scale = size.x > 0 ? d.quad.size.x / size.x : 1;
    d.cornerRadius = cornerRadius * scale;
    d.border = border * scale;
    if (material && material->kind == "dissolve") {
        // "_FadeAmount" 0 covers, 0.85 is dissolved away.
        d.dissolve = std::clamp(material->getFloat("_FadeAmount", 0) / 0.85f, 0.0f, 1.0f);
        if (d.dissolve >= 1) return;
    }
    // The shorter side wins: a 200 by 120 quad becomes 120 by 120 about the same centre.
    if (preserveAspect && !picture.empty()) {
        float side = std::min(d.quad.size.x, d.quad.size.y);
        d.quad.size = {side, side};
    }
    out.push_back(std::move(cmd));
}

} // namespace mk
