#pragma once
// The root of a UI tree; canvases draw in order of `sortingOrder`, then of their place in the scene.
#include "engine/scene/Component.h"

namespace mk {

class Canvas : public Component {
  public:
    int sortingOrder = 0;
};

} // namespace mk
