/*
 * Runs the game: it owns the object trees, delivers their hooks and drives each frame from input
 * to drawing. A tree enters through spawn, which registers its components and wakes them;
 * startPass and updatePass then walk that registry. Destruction and scene loads asked for during a
 * frame wait in pending fields until endOfFrame, so the passes before it can work on objects that
 * still exist. The registry pairs each raw component pointer with its anchor, and the anchor has
 * to be checked before the pointer is used.
 */
#include "engine/scene/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/store/SaveStore.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include <algorithm>
#include <string>

namespace mk {
namespace {
Engine*& currentEngine() {
    static Engine* engine = nullptr;
    return engine;
}
} // namespace

Engine::Engine(Host& host)
    : host_(host), routines_(clock_), tweens_(std::make_unique<TweenRunner>()),
      pointer_(std::make_unique<PointerEvents>(*this)), input_(std::make_unique<InputSystem>()) {
    currentEngine() = this;
    RoutineScheduler::current() = &routines_;
    lastRealTime_ = host_.platform().realTime();
}

Engine::~Engine() {
    // Tear the scene down with its hooks, so components can let go of what they hold.
    while (!roots_.empty())
        destroyNow(roots_.back().get());
    // Another engine may have become current since, and its entry must stay.
    if (currentEngine() == this) currentEngine() = nullptr;
}

Engine& Engine::current() {
    // Needs a living engine; where there may be none, ask hasCurrent() first.
    return *currentEngine();
}
bool Engine::hasCurrent() {
    return currentEngine() != nullptr;
}

// ---- objects ----

SceneObject* Engine::spawn(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
    if (!tree) return nullptr;
    SceneObject* raw = tree.get();
    if (parent) {
        raw->setParentRaw(parent);
        parent->children_.push_back(std::move(tree));
    } else {
        roots_.push_back(std::move(tree));
    }
    // Under a parent that is not live yet the tree only gets attached; markLive reaches it when
    // the parent's own tree is spawned.
    if (!parent || parent->isLive()) {
        // The whole tree is live and registered before the first hook runs, so a hook can already
        // work with any part of it.
        markLive(*raw);
        if (raw->activeInHierarchy()) deliverActivation(*raw, true);
    }
    return raw;
}

void Engine::markLive(SceneObject& object) {
    object.live_ = true;
    for (auto& c : object.components_)
        registerComponent(c.get());
    for (auto& ch : object.children_)
        markLive(*ch);
}

void Engine::registerComponent(Component* component) {
    // The copied anchor outlives the component, so a stale entry can be recognised without
    // touching the freed pointer.
    registry_.emplace_back(component, component->anchor_);
}

SceneObject* Engine::instantiate(const Prefab& prefab, SceneObject* parent) {
    return spawn(prefab.build(), parent);
}

SceneObject* Engine::instantiate(const Prefab& prefab, Vec3 position, Vec3 rotation, SceneObject* parent) {
    auto tree = prefab.build();
    if (!tree) return nullptr;
    SceneObject* raw = tree.get();
    // The parent is set just for the two setters, so they can take it into account, and cleared
    // again because spawn does the real attaching and takes ownership.
    raw->setParentRaw(parent);
    raw->setPosition(position);
    raw->setRotation(rotation);
    raw->setParentRaw(nullptr);
    return spawn(std::move(tree), parent);
}

void Engine::deliverActivation(SceneObject& object, bool nowActive) {
    if (nowActive) {
        // Walks by index and reads the size afresh, since a hook may add components or children
        // and a growing vector would invalidate iterators. Each component gets awake and then
        // onEnable before the next one gets its awake.
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component* c = object.components_[i].get();
            if (c->destroyed_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->awake();
            }
            // awake may have switched the object or the component off, or already caused onEnable
            // through setEnabled, so all three conditions are read again here.
            if (c->enabled_ && !c->enabledCalled_ && object.activeInHierarchy()) {
                c->enabledCalled_ = true;
                c->onEnable();
            }
        }
        for (std::size_t i = 0; i < object.children_.size(); ++i) {
            SceneObject* ch = object.children_[i].get();
            if (ch->active_) deliverActivation(*ch, true);
        }
    } else {
        callDisable(object);
    }
}

void Engine::callDisable(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
        // Runs for components that are switched off too: setEnabled(false) leaves routines
        // running, so there may be some left to stop.
        routines_.stopAllOf(c); // an object switched off ends its routines
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        SceneObject* ch = object.children_[i].get();
        // A child that is switched off itself had its onDisable when that happened, or was not
        // enabled at all.
        if (ch->active_) callDisable(*ch);
    }
}

void Engine::callDestroy(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->destroyed_) continue;
        // Set before the hook, so that a second walk skips this component and the start and update
        // passes leave it alone.
        c->destroyed_ = true;
        routines_.stopAllOf(c);
        // A component in a tree that was never active got no awake, so it gets no onDestroy
        // either.
        if (c->awoken_) c->onDestroy();
    }
    // Inactive children are included, as they may have been awake earlier.
    for (std::size_t i = 0; i < object.children_.size(); ++i)
        callDestroy(*object.children_[i]);
}

void Engine::destroy(SceneObject* object) {
    // Asking twice in a frame queues the object once; null or dead objects are ignored.
    if (!object || object->destroyPending_ || !object->anchor_->alive) return;
    object->destroyPending_ = true;
    pendingDestroy_.push_back(object);
}

void Engine::destroy(SceneObject* object, float afterSeconds) {
    if (!object) return;
    Ref<SceneObject> target = object->ref();
    struct Later {
        // A static function with value parameters, because the coroutine keeps copies of those
        // across the wait, while the captures of a lambda would end with the lambda.
        static Routine run(Ref<SceneObject> t, float s, Engine* e) {
            co_await Wait(s);
            // The object may have gone during the wait. Otherwise it is only queued here, and
            // endOfFrame frees it in the same frame, as routines resume before that step.
            if (t) e->destroy(t.get());
        }
    };
    routines_.start(Later::run(target, afterSeconds, this), object->anchor_, object);
}

void Engine::destroyNow(SceneObject* object) {
    if (!object || !object->anchor_->alive) return;
    // A tree that was not spawned has had no hooks, so it is freed without any.
    if (object->live_) {
        // onDisable comes before onDestroy, and both come while the object is still linked to its
        // parent and children.
        if (object->activeInHierarchy()) callDisable(*object);
        callDestroy(*object);
    }
    // Stops what is keyed to the object rather than to a component, such as a delayed destroy.
    routines_.stopAllOf(object);
    // Ownership leaves the list first and the object is freed last, so destructors run when the
    // object is no longer among the roots or its parent's children.
    std::unique_ptr<SceneObject> owned;
    if (object->parent_) {
        owned = object->parent_->detachChild(object);
    } else {
        auto it =
            std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; });
        if (it != roots_.end()) {
            owned = std::move(*it);
            roots_.erase(it);
        }
    }
    owned.reset(); // anchors of the object, its children and components read dead from here
}

void Engine::keepOnLoad(SceneObject* object) {
    if (!object) return;
    while (object->parent_)
        object = object->parent_; // only whole root trees survive loads
    object->keepOnLoad_ = true;
}

namespace {
SceneObject* findIn(const SceneObject& o, const std::string& name) {
    // An inactive object hides its whole subtree from the search. Otherwise the search is depth
    // first, an object before its children.
    if (!o.activeSelf()) return nullptr;
    if (o.name == name) return const_cast<SceneObject*>(&o);
    for (const auto& c : o.children())
        if (auto* f = findIn(*c, name)) return f;
    return nullptr;
}
SceneObject* findTagIn(const SceneObject& o, const std::string& tag) {
    if (!o.activeSelf()) return nullptr;
    if (o.tag == tag) return const_cast<SceneObject*>(&o);
    for (const auto& c : o.children())
        if (auto* f = findTagIn(*c, tag)) return f;
    return nullptr;
}
} // namespace

SceneObject* Engine::find(const std::string& name) const {
    for (const auto& r : roots_)
        if (!r->destroyPending_)
            if (auto* f = findIn(*r, name)) return f;
    return nullptr;
}

SceneObject* Engine::findWithTag(const std::string& tag) const {
    for (const auto& r : roots_)
        if (!r->destroyPending_)
            if (auto* f = findTagIn(*r, tag)) return f;
    return nullptr;
}

// ---- scenes ----

void Engine::registerScene(int number, SceneBuilder builder) {
    // Registering a number again replaces its builder.
    builders_[number] = std::move(builder);
}

std::shared_ptr<SceneLoad> Engine::loadScene(int number) {
    auto load = std::make_shared<SceneLoad>();
    load->scene = number;
    // One request is kept: a later call in the same frame replaces it, and the earlier handle
    // keeps isDone false.
    pendingLoad_ = load;
    return load;
}

void Engine::loadSceneNow(int number) {
    // Building a scene may write many keys (a new run writes them all): one save at the end.
    const SaveStore::Batch saves(SaveStore::shared());
    // Looked up before anything is torn down, so an unknown number leaves the running scene whole.
    auto it = builders_.find(number);
    if (it == builders_.end()) {
        logError("no scene number " + std::to_string(number) + "; staying in the current scene");
        return;
    }
    for (std::size_t i = roots_.size(); i-- > 0;) {
        // A destroy hook may remove or add roots, so the index is checked against the current size
        // before use.
        if (i >= roots_.size()) continue;
        if (!roots_[i]->keepOnLoad_) destroyNow(roots_[i].get());
    }
    activeScene_ = number;
    SceneBuilder builder = it->second; // the builder may register scenes itself
    builder(*this);
}

// ---- input ----

int Engine::addInputListener(InputListener listener) {
    inputListeners_.emplace_back(nextListener_, std::move(listener));
    // Ids only count up, so the id of a removed listener does not come to mean another one.
    return nextListener_++;
}

void Engine::removeInputListener(int id) {
    std::erase_if(inputListeners_, [&](const auto& l) { return l.first == id; });
}

Vec2 Engine::screenToCanvas(Vec2 screen) const {
    Vec2 win = host_.platform().windowSize();
    // A window without area would give scale 0 and a division by it.
    if (win.x <= 0 || win.y <= 0) return screen;
    // The smaller ratio fits the whole canvas, and the rest becomes equal bars. A 1280x1024 window
    // gives scale 2/3 and bars of 152 pixels above and below, so screen (640, 512) maps to canvas
    // (960, 540).
    float scale = std::min(win.x / kCanvasWidth, win.y / kCanvasHeight);
    float ox = (win.x - kCanvasWidth * scale) / 2, oy = (win.y - kCanvasHeight * scale) / 2;
    return {(screen.x - ox) / scale, (screen.y - oy) / scale};
}

Vec2 Engine::canvasToScreen(Vec2 canvas) const {
    Vec2 win = host_.platform().windowSize();
    if (win.x <= 0 || win.y <= 0) return canvas;
    // Must use the same scale and offsets as screenToCanvas, whose inverse this is.
    float scale = std::min(win.x / kCanvasWidth, win.y / kCanvasHeight);
    float ox = (win.x - kCanvasWidth * scale) / 2, oy = (win.y - kCanvasHeight * scale) / 2;
    return {canvas.x * scale + ox, canvas.y * scale + oy};
}

Vec2 Engine::canvasToWorld(Vec2 canvas) {
    // The world origin is the canvas centre and y points up: canvas (960, 540) becomes (0, 0), and
    // the top edge, y 0, becomes 5.
    return {(canvas.x - kCanvasWidth / 2) / kPixelsPerUnit, (kCanvasHeight / 2 - canvas.y) / kPixelsPerUnit};
}

Vec2 Engine::worldToCanvas(Vec2 world) {
    return {world.x * kPixelsPerUnit + kCanvasWidth / 2, kCanvasHeight / 2 - world.y * kPixelsPerUnit};
}

void Engine::holdOverQuickReleases(std::vector<InputEvent>& events, std::vector<InputEvent>& later) {
    using K = InputEvent::Kind;
    // The buttons, fingers and pad buttons that went down in this batch.
    std::vector<std::pair<K, int>> down;
    auto key = [](const InputEvent& e) {
        // A press and its release must give the same key, so both map to the press kind.
        switch (e.kind) {
        case K::MouseDown:
        case K::MouseUp:
            return std::pair{K::MouseDown, int(e.mouseButton)};
        case K::TouchDown:
        case K::TouchUp:
            return std::pair{K::TouchDown, e.device};
        default:
            // Pad and button packed in one number, distinct as long as button values stay below
            // 64: pad 1, button 3 gives 67.
            return std::pair{K::GamepadDown, e.device * 64 + int(e.button)};
        }
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputEvent& e = events[i];
        if (e.kind == K::MouseDown || e.kind == K::TouchDown || e.kind == K::GamepadDown) {
            down.push_back(key(e));
        } else if ((e.kind == K::MouseUp || e.kind == K::TouchUp || e.kind == K::GamepadUp) &&
                   std::find(down.begin(), down.end(), key(e)) != down.end()) {
            // Everything from the release on moves, not just the release, to keep the order.
            // Press, release, press of one button leaves the first press here; the next frame
            // begins with the release and the second press. A release whose press came in an
            // earlier frame is not held.
            later.assign(events.begin() + std::ptrdiff_t(i), events.end());
            events.resize(i);
            return;
        }
    }
}

void Engine::handleInput(const std::vector<InputEvent>& events) {
    pressedThisFrame_ = releasedThisFrame_ = false;
    // The position starts at -1, so a negative x means that no pointer has been seen yet.
    bool known = pointerScreen_.x >= 0;
    for (const auto& e : events) {
        switch (e.kind) {
        case InputEvent::Kind::MouseMove:
        case InputEvent::Kind::TouchMove:
            pointerScreen_ = e.position;
            known = true;
            break;
        case InputEvent::Kind::MouseDown:
        case InputEvent::Kind::TouchDown:
            // Only the left button drives the pointer state; the other buttons still reach the
            // input system and the listeners below.
            if (e.kind == InputEvent::Kind::MouseDown && e.mouseButton != MouseButton::Left) break;
            pointerScreen_ = e.position;
            known = true;
            pointerDown_ = true;
            pressedThisFrame_ = true;
            break;
        case InputEvent::Kind::MouseUp:
        case InputEvent::Kind::TouchUp:
            if (e.kind == InputEvent::Kind::MouseUp && e.mouseButton != MouseButton::Left) break;
            pointerScreen_ = e.position;
            known = true;
            pointerDown_ = false;
            releasedThisFrame_ = true;
            break;
        default:
            break;
        }
    }
    // Worked out every frame, even without a move, since a resized window changes the mapping.
    pointerCanvas_ = screenToCanvas(pointerScreen_);
    input_->feed(events);
    // A copy, so listeners may add or remove listeners while it is walked. One removed on the way
    // still gets this frame's events.
    auto listeners = inputListeners_;
    for (auto& [id, l] : listeners)
        l(events);
    pointer_->dispatch(pointerCanvas_, pressedThisFrame_, releasedThisFrame_, known);
}

// ---- drawing ----

namespace {
// Parents before children; the children are read afresh at each step, as a visit may add some.
void walkActive(SceneObject& o, const std::function<void(SceneObject&)>& visit) {
    if (!o.activeSelf()) return;
    visit(o);
    for (std::size_t i = 0; i < o.children().size(); ++i)
        walkActive(*o.children()[i], visit);
}
} // namespace

void Engine::forEachInDrawOrder(const std::function<void(SceneObject&)>& visit) const {
    // Each root's canvas order is looked up once, not at every comparison of the sort.
    std::vector<std::pair<int, SceneObject*>> order;
    order.reserve(roots_.size());
    for (const auto& r : roots_) {
        const auto* canvas = r->getComponent<Canvas>();
        order.emplace_back(canvas ? canvas->sortingOrder : 0, r.get());
    }
    // Must be stable: roots of equal order keep their order in the list. Orders 0, 5, 0 draw the
    // first root, then the third, then the second.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [sorting, root] : order)
        walkActive(*root, visit);
}

void Engine::collectDrawCommands(std::vector<DrawCommand>& out) const {
    forEachInDrawOrder([&](SceneObject& o) {
        for (const auto& c : o.components()) {
            const Graphic* g = c->asGraphic();
            if (g && g->enabled()) g->emit(out);
        }
    });
}

// ---- frame loop ----

void Engine::startPass() {
    // The size is read at each step, so components that a start hook spawns are started in this
    // same pass.
    for (std::size_t i = 0; i < registry_.size(); ++i) {
        // Read in place: copying each anchor (a shared pointer) costs two atomic counts per component
        // per frame. Neither is used once the component runs, when the registry may grow.
        const auto& [c, anchor] = registry_[i];
        // The anchor comes first: if it is dead, the component pointer must not be followed.
        if (!anchor->alive || c->started_ || c->destroyed_ || !c->awoken_) continue;
        if (!c->enabled_ || !c->object_->activeInHierarchy()) continue;
        c->started_ = true;
        c->start();
    }
}

void Engine::updatePass() {
    // Fixed before the walk: a component registered by an update has not been started and gets its
    // first update after the next startPass.
    std::size_t count = registry_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto& [c, anchor] = registry_[i]; // read in place, as above
        if (!anchor->alive || !c->started_ || c->destroyed_) continue;
        if (!c->enabled_ || !c->object_->activeInHierarchy()) continue;
        c->update();
    }
}

void Engine::endOfFrame() {
    // Hooks run by destroyNow may queue more objects, so this repeats until none are left.
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // A batch can hold a parent and its child. Destroying the parent frees the child too, and
        // the child's Ref, made before anything was freed, then reads empty.
        std::vector<Ref<SceneObject>> refs;
        for (auto* o : batch)
            refs.emplace_back(o, o->anchor_);
        for (auto& r : refs)
            if (r) destroyNow(r.get());
    }
    if (pendingLoad_) {
        // Taken out before the build, so a load requested by the builder itself stays pending for
        // the next frame.
        auto load = std::move(pendingLoad_);
        pendingLoad_.reset();
        loadSceneNow(load->scene);
        load->isDone = true;
    }
    // Dead entries go only now, when no pass is walking the registry by index.
    std::erase_if(registry_, [](const auto& e) { return !e.second->alive || e.first->destroyed_; });
}

void Engine::frame(double deltaSeconds) {
    // The writes of a frame reach the save file together at its end: the file after every frame is
    // what saving each write at once would have left, for one save instead of many.
    const SaveStore::Batch saves(SaveStore::shared());
    // Set every frame, so with several engines the one whose frame runs is the current one.
    currentEngine() = this;
    RoutineScheduler::current() = &routines_;
    clock_.advance(deltaSeconds, host_.platform().realTime());
    events_.clear();
    // After the clear, the swap puts last frame's leftovers first and leaves the held-over list
    // empty for this frame.
    events_.swap(heldOverEvents_);
    host_.input().poll(events_);
    holdOverQuickReleases(events_, heldOverEvents_);
    handleInput(events_);
    // Start comes before update, so a component has had its start before its first update.
    startPass();
    updatePass();
    routines_.resumeDue();
    tweens_->advance(clock_.deltaTime());
    commands_.clear();
    // Collected after updates, routines and tweens, so the picture shows this frame's values.
    // Objects queued for destruction are still in it, as they go in endOfFrame.
    collectDrawCommands(commands_);
    host_.renderer().draw(commands_, clearColor);
    endOfFrame();
}

bool Engine::quitting() const {
    return host_.platform().quitRequested();
}

void Engine::run(int maxFrames, const std::function<void(int)>& afterFrame) {
    // Read again here, so time spent between construction and this call does not count towards the
    // first frame.
    lastRealTime_ = host_.platform().realTime();
    for (int n = 0; (maxFrames <= 0 || n < maxFrames) && !quitting(); ++n) {
        host_.platform().waitForFrame(clock_.targetFrameRate());
        double now = host_.platform().realTime();
        // The lower bound covers a clock that steps back: the frame then gets 0 seconds. A pause
        // of 2.5 seconds counts as 0.1.
        double dt = std::clamp(now - lastRealTime_, 0.0, 0.1); // a stall never jumps the game ahead
        lastRealTime_ = now;
        frame(dt);
        // Receives the number of frames finished so far, starting at 1.
        if (afterFrame) afterFrame(n + 1);
    }
}

} // namespace mk
