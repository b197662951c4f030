#pragma once
// Behaviour attached to a scene object. The engine calls the hooks; game code never does.
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include <memory>

namespace mk {

class SceneObject;
class Engine;
class Graphic;

class Component {
  public:
    Component() : anchor_(std::make_shared<Anchor>()) {}
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    // The component as a drawn graphic, or nullptr: the draw and pointer walks ask every component
    // every frame, without a cast each time.
    virtual Graphic* asGraphic() { return nullptr; }
    virtual const Graphic* asGraphic() const { return nullptr; }
    const AnchorPtr& anchor() const { return anchor_; }

    // A component switched off gets no update; its object stays as it is.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first suspension; it ends with this component's object.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

  protected:
    // Lifecycle hooks, in the order the engine calls them.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

  private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* object_ = nullptr;
    AnchorPtr anchor_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // onEnable delivered and not yet balanced by onDisable
    bool destroyed_ = false;
};

} // namespace mk
