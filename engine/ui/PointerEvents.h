#pragma once
// Ray casts under the pointer and delivers enter, leave, press, release and click to components.
#include "engine/math/Vec.h"
#include "engine/scene/Ref.h"
#include <string>
#include <vector>

namespace mk {

class Engine;
class SceneObject;
class Graphic;

// Implemented by components that want pointer notices on their object (or its children).
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void onPointerEnter() {}
    virtual void onPointerExit() {}
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    virtual void onPointerClick() {}
};

struct RaycastHit {
    SceneObject* object = nullptr; // the object whose graphic was hit
    Graphic* graphic = nullptr;
    const std::string& tag() const;
};

class PointerEvents {
  public:
    explicit PointerEvents(Engine& engine) : engine_(engine) {}
    // Every graphic under a canvas point that catches the pointer, topmost first.
    std::vector<RaycastHit> raycast(Vec2 canvasPoint) const;
    // Called by the engine in the input step of each frame.
    void dispatch(Vec2 canvasPoint, bool pressed, bool released, bool pointerKnown);
    SceneObject* hovered() const { return hovered_.get(); }

  private:
    std::vector<Ref<SceneObject>> chainOf(SceneObject* top) const;
    Engine& engine_;
    Ref<SceneObject> hovered_;
    std::vector<Ref<SceneObject>> hoverChain_;
    Ref<SceneObject> pressed_;
};

} // namespace mk
