#include "engine/ui/GridLayout.h"
#include "engine/scene/SceneObject.h"
#include <algorithm>

namespace mk {

void GridLayout::layoutNow() {
    std::vector<SceneObject*> items;
    for (const auto& c : object().children())
        if (c->activeSelf() && !c->isBeingDestroyed()) items.push_back(c.get());
    if (items.empty() || columns <= 0) return;
    int cols = std::min<int>(columns, int(items.size()));
    int rows = (int(items.size()) + columns - 1) / columns;
    float width = cols * cellSize.x + (cols - 1) * spacing.x;
    float height = rows * cellSize.y + (rows - 1) * spacing.y;
    for (std::size_t i = 0; i < items.size(); ++i) {
        int col = int(i) % columns, row = int(i) / columns;
        float x = -width / 2 + cellSize.x / 2 + col * (cellSize.x + spacing.x);
        float y = height / 2 - cellSize.y / 2 - row * (cellSize.y + spacing.y);
        items[i]->localPosition.x = x;
        items[i]->localPosition.y = y;
    }
}

} // namespace mk
