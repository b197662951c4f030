#pragma once
// A picture or a plain rectangle, tinted, optionally filled only partly (bars) and with a material.
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include <string>

namespace mk {

class Image : public Graphic {
  public:
    std::string picture; // resource path such as "Weapon/dagger"; empty = plain rectangle
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;   // 0..1 of the fill method
    float cornerRadius = 0; // plain rectangles: rounded corners in local units
    float border = 0;       // > 0: only the outline, this thick
    MaterialPtr material;   // optional; a "dissolve" material draws by its "_FadeAmount"
    bool preserveAspect = false;

    void emit(std::vector<DrawCommand>& out) const override;
};

} // namespace mk
