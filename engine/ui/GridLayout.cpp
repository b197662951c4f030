/*
 * Gathers the children that are switched on and not being destroyed, then writes their local x and
 * y in child order, filling a row before starting the next. Cell size comes from the settings, not
 * from the children, and z is left untouched.
 */
#include "engine/ui/GridLayout.h"
#include "engine/scene/SceneObject.h"
#include <algorithm>

namespace mk {

void GridLayout::layoutNow() {
    std::vector<SceneObject*> items;
    for (const auto& c : object().children())
        if (c->activeSelf() && !c->isBeingDestroyed()) items.push_back(c.get());
    if (items.empty() || columns <= 0) return;
    // A single short row is measured by its own items: 2 items in 3 columns of 100 with spacing 10
    // span 210, not 320.
    int cols = std::min<int>(columns, int(items.size()));
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
    int rows = (int(items.size()) + columns - 1) / columns;
    float width = cols * cellSize.x + (cols - 1) * spacing.x;
    float height = rows * cellSize.y + (rows - 1) * spacing.y;
    // The top-left corner of the first cell.
    const Vec2 corner = origin == Origin::Centre ? Vec2{-width / 2, height / 2} : Vec2{0, 0};
    for (std::size_t i = 0; i < items.size(); ++i) {
        int col = int(i) % columns, row = int(i) / columns;
        float x = corner.x + cellSize.x / 2 + col * (cellSize.x + spacing.x);
        float y = corner.y - cellSize.y / 2 - row * (cellSize.y + spacing.y);
        items[i]->localPosition.x = x;
        items[i]->localPosition.y = y;
    }
}

} // namespace mk
