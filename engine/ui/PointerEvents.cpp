/*
 * Finds what lies under the pointer and tells the handlers on that object and its ancestors what
 * changed. Each dispatch takes the topmost hit, builds the chain from it up to the root, and
 * compares that with the chain kept from the call before to send exits and enters; press and
 * release come after. Objects are held by Ref and tested before each notice, because the handlers
 * called in between can run any code.
 */
#include "engine/ui/PointerEvents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include <algorithm>

namespace mk {

const std::string& RaycastHit::tag() const {
    static const std::string none;
    return object ? object->tag : none;
}

std::vector<RaycastHit> PointerEvents::raycast(Vec2 canvasPoint) const {
    std::vector<RaycastHit> hits;
    engine_.forEachInDrawOrder([&](SceneObject& o) {
        if (o.isBeingDestroyed()) return;
        for (const auto& c : o.components()) {
            Graphic* g = c->asGraphic();
            if (g && g->enabled() && g->raycastTarget && g->contains(canvasPoint)) {
                hits.push_back({&o, g});
                // One hit per object is enough, even when it carries several graphics.
                break;
            }
        }
    });
    std::reverse(hits.begin(), hits.end()); // the last drawn lies on top
    return hits;
}

std::vector<Ref<SceneObject>> PointerEvents::chainOf(SceneObject* top) const {
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* o = top; o; o = o->parent())
        chain.push_back(o->ref());
    return chain;
}

namespace {
// Handlers are collected before the first call, so one that adds a component to the object does
// not disturb the loop over its components.
template <class F> void notify(SceneObject* o, F f) {
    if (!o) return;
    std::vector<PointerHandler*> handlers;
    for (const auto& c : o->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled())
            handlers.push_back(h);
    for (auto* h : handlers)
        f(*h);
}
bool hasHandler(SceneObject* o) {
    for (const auto& c : o->components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}
} // namespace

void PointerEvents::dispatch(Vec2 canvasPoint, bool pressed, bool released, bool pointerKnown) {
    SceneObject* top = nullptr;
    if (pointerKnown) {
        auto hits = raycast(canvasPoint);
        if (!hits.empty()) top = hits.front().object;
    }
    // With the pointer unknown or over nothing the chain is empty, so everything hovered before
    // gets its exit.
    auto chain = chainOf(top);
    auto inChain = [](const std::vector<Ref<SceneObject>>& c, SceneObject* o) {
        return std::any_of(c.begin(), c.end(), [&](const Ref<SceneObject>& r) { return r.get() == o; });
    };
    // The new hover state is stored before any notice goes out, so a handler that asks hovered()
    // gets the new answer.
    auto old = hoverChain_;
    hoverChain_ = chain;
    hovered_ = top ? top->ref() : Ref<SceneObject>();
    // Going from one child to its sibling, the first child exits and the second enters, while
    // their shared parent hears nothing. Exits run from the child upwards, enters from the root
    // downwards.
    for (auto& r : old)
        if (r && !inChain(chain, r.get())) notify(r.get(), [](PointerHandler& h) { h.onPointerExit(); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (*it && !inChain(old, it->get())) notify(it->get(), [](PointerHandler& h) { h.onPointerEnter(); });

    // The press goes to the nearest object in the chain with an active handler and stops there, so
    // pressing a label inside a button reaches the button.
    if (pressed) {
        pressed_.reset();
        for (auto& r : chain)
            if (r && hasHandler(r.get())) {
                pressed_ = r;
                notify(r.get(), [](PointerHandler& h) { h.onPointerDown(); });
                break;
            }
    }
    // The release goes to the object that took the press, wherever the pointer is now. A click
    // follows only if that object is still in the chain, so dragging off a button before letting
    // go gives no click.
    if (released) {
        Ref<SceneObject> was = pressed_;
        pressed_.reset();
        if (was) {
            notify(was.get(), [](PointerHandler& h) { h.onPointerUp(); });
            if (was && inChain(chain, was.get()))
                notify(was.get(), [](PointerHandler& h) { h.onPointerClick(); });
        }
    }
}

} // namespace mk
