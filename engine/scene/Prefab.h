#pragma once
// A named factory that builds a fresh object tree: the engine's "copy of a template".
#include "engine/scene/SceneObject.h"
#include <functional>
#include <memory>
#include <string>

namespace mk {

class Prefab {
  public:
    using Build = std::function<std::unique_ptr<SceneObject>()>;
    Prefab() = default;
    Prefab(std::string name, Build build)
        : state_(std::make_shared<State>(State{std::move(name), std::move(build)})) {}

    const std::string& name() const {
        static const std::string none;
        return state_ ? state_->name : none;
    }
    explicit operator bool() const { return state_ && state_->build; }
    // A new, not yet live tree named like the prefab.
    std::unique_ptr<SceneObject> build() const;
    // Prefabs are the same template when they share their factory (copies compare equal).
    bool operator==(const Prefab& o) const { return state_ == o.state_; }
    const void* identity() const { return state_.get(); }

  private:
    struct State {
        std::string name;
        Build build;
    };
    std::shared_ptr<State> state_;
};

} // namespace mk
