/*
 * Runs the stored factory and renames the root; no factory gives null.
 */
#include "engine/scene/Prefab.h"

namespace mk {

std::unique_ptr<SceneObject> Prefab::build() const {
    if (!state_ || !state_->build) return nullptr;
    auto tree = state_->build();
    if (tree) tree->name = state_->name;
    return tree;
}

} // namespace mk
