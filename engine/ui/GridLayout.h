#pragma once
// Lays out the active children of its object in a grid of a fixed column count, row by row from
// the top left: centred on the object, or growing from the object's point as the grid's top-left
// corner (a bar that fills as items are added never moves its first one). Switched off, it leaves
// the children where they are.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace mk {

class GridLayout : public Component {
  public:
    int columns = 3;
    Vec2 cellSize{100, 100};
    Vec2 spacing{10, 10};
    enum class Origin { Centre, TopLeft } origin = Origin::Centre; // where the grid stands on its object
    // Places the children now; the engine also does it every frame while the grid is on.
    void layoutNow();

  protected:
    void onEnable() override { layoutNow(); }
    void update() override { layoutNow(); }
};

} // namespace mk
