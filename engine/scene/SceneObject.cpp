/*
 * Keeps a tree of uniquely owned objects consistent while they move, switch on and off and gain
 * components. The owning pointer lies in the parent's child list or in the engine's root list, so
 * reparenting and reordering move it between or within those lists. Only local transform values
 * are stored; world values are worked out from the parent chain on each call. Once an object is
 * live, changes to its effective activity are passed to the engine, which also takes in new
 * children and components.
 */
#include "engine/scene/SceneObject.h"
#include "engine/scene/Engine.h"
#include <algorithm>

namespace mk {

SceneObject::SceneObject(std::string name) : name(std::move(name)), anchor_(std::make_shared<Anchor>()) {}

// Refs to this object must read empty before its parts go, so its own anchor dies first. The loop
// then ends the anchors of all components before one is freed, so a component's destructor cannot
// reach a sibling through a Ref.
SceneObject::~SceneObject() {
    anchor_->alive = false;
    children_.clear();
    for (auto& c : components_)
        c->anchor_->alive = false;
    components_.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    // Effective activity is compared, not the flag: under an inactive parent both reads are false
    // and nothing is delivered.
    bool wasActive = activeInHierarchy();
    active_ = active;
    bool nowActive = activeInHierarchy();
    if (live_ && wasActive != nowActive && Engine::hasCurrent())
        Engine::current().deliverActivation(*this, nowActive);
}

SceneObject* SceneObject::addChild(std::unique_ptr<SceneObject> child) {
    SceneObject* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    if (live_ && !raw->live_ && Engine::hasCurrent()) {
        // A tree added to a live object goes live with it.
        Engine& e = Engine::current();
        // The tree is handed to spawn as a free-standing owner, so the link and list entry made
        // above are undone first.
        raw->parent_ = nullptr;
        auto owned = std::move(children_.back());
        children_.pop_back();
        return e.spawn(std::move(owned), this);
    }
    return raw;
}

std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_ || newParent == this || (newParent && newParent->isChildOf(this))) return;
    // World values must be read while the old parent chain is still in place.
    Vec3 world = position();
    Vec3 worldRot = rotation();
    bool wasActive = activeInHierarchy();
    std::unique_ptr<SceneObject> owned;
    if (parent_) {
        owned = parent_->detachChild(this);
    } else if (Engine::hasCurrent()) {
        auto& roots = Engine::current().rootList();
        auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& c) { return c.get() == this; });
        if (it != roots.end()) {
            owned = std::move(*it);
            roots.erase(it);
        }
    }
    // An object found in neither list, such as the root of a template, stays as it was.
    if (!owned) return;
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(owned));
    } else {
        auto& roots = Engine::current().rootList();
        roots.push_back(std::move(owned));
    }
    // localScale is kept as it is, so the world scale may still change with the new parent.
    if (keepWorldPosition) {
        setPosition(world);
        setRotation(worldRot);
    }
    bool nowActive = activeInHierarchy();
    if (live_ && wasActive != nowActive && Engine::hasCurrent())
        Engine::current().deliverActivation(*this, nowActive);
}

int SceneObject::siblingIndex() const {
    const auto* list =
        parent_ ? &parent_->children_ : (Engine::hasCurrent() ? &Engine::current().roots() : nullptr);
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return int(i);
    return 0;
}

void SceneObject::setSiblingIndex(int index) {
    auto* list =
        parent_ ? &parent_->children_ : (Engine::hasCurrent() ? &Engine::current().rootList() : nullptr);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& c) { return c.get() == this; });
    if (it == list->end()) return;
    auto owned = std::move(*it);
    list->erase(it);
    // The index counts places after the removal: from a list of three, two remain, so 2 or more
    // puts the object last and a negative index puts it first.
    index = std::clamp(index, 0, int(list->size()));
    list->insert(list->begin() + index, std::move(owned));
}

void SceneObject::setAsLastSibling() {
    setSiblingIndex(1 << 30);
}
void SceneObject::setAsFirstSibling() {
    setSiblingIndex(0);
}

// A direct child wins over a deeper match, even one under an earlier sibling; after that the
// subtrees are searched in order.
SceneObject* SceneObject::findChild(const std::string& childName) const {
    for (const auto& c : children_)
        if (c->name == childName) return c.get();
    for (const auto& c : children_)
        if (auto* f = c->findChild(childName)) return f;
    return nullptr;
}

// The walk starts at the parent, so an object is not its own child. setParent relies on this test
// to refuse a cycle.
bool SceneObject::isChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// ---- transform ----

Affine SceneObject::localMatrix() const {
    constexpr float kDeg = 3.14159265358979f / 180.0f;
    // Turning about x or y shows the plane edge-on: a squeeze by the cosine.
    float sx = localScale.x * std::cos(localRotation.y * kDeg);
    // At 60 degrees about x the height halves; at 180 the factor is -1 and the drawing is flipped.
    float sy = localScale.y * std::cos(localRotation.x * kDeg);
    return Affine::trs({localPosition.x, localPosition.y}, localRotation.z, {sx, sy});
}

Affine SceneObject::worldMatrix() const {
    Affine m = localMatrix();
    for (const SceneObject* o = parent_; o; o = o->parent_)
        m = o->localMatrix() * m;
    return m;
}

Vec3 SceneObject::position() const {
    if (!parent_) return localPosition;
    // The 2D matrix carries no depth, so z is summed apart from it: parent 2 and local 3 give 5.
    Vec2 p = parent_->worldMatrix().apply({localPosition.x, localPosition.y});
    return {p.x, p.y, parent_->position().z + localPosition.z};
}

void SceneObject::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    Vec2 p = parent_->worldMatrix().inverse().apply({world.x, world.y});
    localPosition = {p.x, p.y, world.z - parent_->position().z};
}

Vec3 SceneObject::rotation() const {
    Vec3 r = localRotation;
    for (const SceneObject* o = parent_; o; o = o->parent_)
        r = r + o->localRotation;
    return r;
}

void SceneObject::setRotation(Vec3 world) {
    // Undoes the sum made by rotation(): world 90 under a parent at 30 stores 60.
    localRotation = world - (parent_ ? parent_->rotation() : Vec3{});
}

Vec3 SceneObject::lossyScale() const {
    Vec3 s = localScale;
    for (const SceneObject* o = parent_; o; o = o->parent_)
        s = {s.x * o->localScale.x, s.y * o->localScale.y, s.z * o->localScale.z};
    return s;
}

// ---- components ----

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    components_.push_back(std::move(component));
    if (live_ && Engine::hasCurrent()) {
        Engine& e = Engine::current();
        e.registerComponent(raw);
        if (activeInHierarchy()) {
            raw->awoken_ = true;
            raw->awake();
            // Read after awake(), so a component that disables itself there gets no onEnable().
            if (raw->enabled_ && !raw->enabledCalled_) {
                raw->enabledCalled_ = true;
                raw->onEnable();
            }
        }
    }
}

} // namespace mk
