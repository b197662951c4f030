#pragma once
// A node of the scene: name, tag, active flag, parent and ordered children (later siblings draw
// on top), a transform and components.
#include "engine/math/Affine.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <memory>
#include <string>
#include <vector>

namespace mk {

class Engine;

class SceneObject {
  public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag;
    int layer = 0;

    const AnchorPtr& anchor() const { return anchor_; }
    Ref<SceneObject> ref() { return Ref<SceneObject>(this, anchor_); }

    // ---- activity ----
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    bool isLive() const { return live_; } // part of a running scene (not a template being built)
    bool isBeingDestroyed() const { return destroyPending_; }

    // ---- hierarchy ----
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // Adds a child at the end (drawn on top of its siblings); returns it.
    SceneObject* addChild(std::unique_ptr<SceneObject> child);
    SceneObject* addChild(std::string childName) {
        return addChild(std::make_unique<SceneObject>(std::move(childName)));
    }
    // Moves this object under another parent, keeping its world position when asked.
    void setParent(SceneObject* newParent, bool keepWorldPosition = false);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    SceneObject* findChild(const std::string& childName) const; // direct or nested, by name
    bool isChildOf(const SceneObject* ancestor) const;

    // ---- transform ----
    Vec3 localPosition;
    Vec3 localRotation; // Euler degrees; y and x turn the drawn plane edge-on
    Vec3 localScale{1, 1, 1};

    Vec3 position() const; // world position
    void setPosition(Vec3 world);
    Vec3 rotation() const; // world Euler degrees (summed along the parents)
    void setRotation(Vec3 world);
    Vec3 lossyScale() const;
    Affine localMatrix() const;
    Affine worldMatrix() const;

    // ---- components ----
    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T> T* getComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (auto* t = getComponent<T>()) return t;
        for (const auto& ch : children_)
            if (includeInactive || ch->activeSelf())
                if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : children_)
            if (includeInactive || ch->activeSelf()) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Engine;
    friend class Scene;
    void attach(std::unique_ptr<Component> component);
    void setParentRaw(SceneObject* p) { parent_ = p; }
    std::unique_ptr<SceneObject> detachChild(SceneObject* child);

    AnchorPtr anchor_;
    bool active_ = true;
    bool live_ = false;
    bool destroyPending_ = false;
    bool keepOnLoad_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace mk
