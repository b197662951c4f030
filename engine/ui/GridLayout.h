#pragma once
// Lays out the active children of its object in a grid of a fixed column count, row by row from
// the top left, centred on the object. Switched off, it leaves the children where they are.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace mk {

class GridLayout : public Component {
  public:
    int columns = 3;
    Vec2 cellSize{100, 100};
    Vec2 spacing{10, 10};
    // Places the children now; the engine also does it every frame while the grid is on.
    void layoutNow();

  protected:
    void onEnable() override { layoutNow(); }
    void update() override { layoutNow(); }
};

} // namespace mk
