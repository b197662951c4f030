#pragma once
// The running game: host, clock, scenes, routines, tweens, pointer and the frame loop.
#include "engine/platform/Host.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineScheduler.h"
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace mk {

class TweenRunner;
class PointerEvents;
class InputSystem;

// A scene load requested in the background; done once the new scene is built.
struct SceneLoad {
    int scene = -1;
    bool isDone = false;
};

class Engine {
  public:
    static constexpr float kCanvasWidth = 1920, kCanvasHeight = 1080;
    static constexpr float kPixelsPerUnit = 108; // the view is 10 world units high

    explicit Engine(Host& host);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine game code runs in (one per process at a time).
    static Engine& current();
    static bool hasCurrent();

    Host& host() { return host_; }
    Platform& platform() { return host_.platform(); }
    Clock& clock() { return clock_; }
    RoutineScheduler& routines() { return routines_; }
    TweenRunner& tweens() { return *tweens_; }
    PointerEvents& pointer() { return *pointer_; }
    // The input-action system, fed with each frame's events before the input listeners.
    InputSystem& input() { return *input_; }

    // ---- objects ----
    // Makes a built tree live as a root (or under `parent`), waking its components.
    SceneObject* spawn(std::unique_ptr<SceneObject> tree, SceneObject* parent = nullptr);
    SceneObject* instantiate(const Prefab& prefab, SceneObject* parent = nullptr);
    SceneObject* instantiate(const Prefab& prefab, Vec3 position, Vec3 rotation,
                             SceneObject* parent = nullptr);
    // Destroyed at the end of the frame, with its children; Refs to it read empty from then on.
    void destroy(SceneObject* object);
    void destroy(SceneObject* object, float afterSeconds);
    // Keeps a root object across scene loads.
    void keepOnLoad(SceneObject* object);
    SceneObject* find(const std::string& name) const;
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    SceneObject* findWithTag(const std::string& tag) const;

    // ---- scenes ----
    using SceneBuilder = std::function<void(Engine&)>;
    void registerScene(int number, SceneBuilder builder);
    // Loads at the end of this frame; objects kept across loads survive, the rest go.
    std::shared_ptr<SceneLoad> loadScene(int number);
    int activeScene() const { return activeScene_; }
    // Loads a scene at once (program start, tests).
    void loadSceneNow(int number);

    // ---- input ----
    using InputListener = std::function<void(const std::vector<InputEvent>&)>;
    // Listeners get each frame's events in the input step, before pointer enter and leave.
    int addInputListener(InputListener listener);
    void removeInputListener(int id);
    // The pointer in canvas pixels and the left button, as of this frame.
    Vec2 pointerCanvas() const { return pointerCanvas_; }
    Vec2 pointerScreen() const { return pointerScreen_; }
    bool pointerDown() const { return pointerDown_; }
    bool pointerPressedThisFrame() const { return pressedThisFrame_; }
    bool pointerReleasedThisFrame() const { return releasedThisFrame_; }
    // Window pixels to canvas pixels (letterboxed) and to world units.
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvas) const;
    static Vec2 canvasToWorld(Vec2 canvas);
    static Vec2 worldToCanvas(Vec2 world);
    Vec2 screenToWorld(Vec2 screen) const { return canvasToWorld(screenToCanvas(screen)); }

    // ---- drawing ----
    Color clearColor = Color::rgb(12, 10, 14);
    void collectDrawCommands(std::vector<DrawCommand>& out) const;
    // Visits active objects in draw order (parents before children, later siblings on top).
    void forEachInDrawOrder(const std::function<void(SceneObject&)>& visit) const;
    const std::vector<DrawCommand>& lastFrameCommands() const { return commands_; }

    // ---- frame loop ----
    // One whole frame: clock, input, start, update, routines, tweens, draw, end of frame.
    void frame(double deltaSeconds);
    // Runs frames until the host asks to quit or `maxFrames` (> 0) frames have run.
    void run(int maxFrames = 0, const std::function<void(int)>& afterFrame = {});
    bool quitting() const;

    // Engine-internal: component registry for the hook order.
    void registerComponent(Component* component);
    void deliverActivation(SceneObject& object, bool nowActive);

  private:
    friend class SceneObject; // moves objects between the roots and parents
    std::vector<std::unique_ptr<SceneObject>>& rootList() { return roots_; }
    void startPass();
    void updatePass();
    void endOfFrame();
    void destroyNow(SceneObject* object);
    void markLive(SceneObject& object);
    void callDisable(SceneObject& object);
    void callDestroy(SceneObject& object);
    void handleInput(const std::vector<InputEvent>& events);
    // A press and its release polled in one frame are seen in two: the release and every event after
    // it move to `later`, the next frame's first events, so a quick click or tap is never both begun
    // and ended in a frame that only one of them can be read in.
    static void holdOverQuickReleases(std::vector<InputEvent>& events, std::vector<InputEvent>& later);

    Host& host_;
    Clock clock_;
    RoutineScheduler routines_;
    std::unique_ptr<TweenRunner> tweens_;
    std::unique_ptr<PointerEvents> pointer_;
    std::unique_ptr<InputSystem> input_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<std::pair<Component*, AnchorPtr>> registry_;
    std::vector<SceneObject*> pendingDestroy_;
    std::map<int, SceneBuilder> builders_;
    std::shared_ptr<SceneLoad> pendingLoad_;
    int activeScene_ = -1;
    std::vector<std::pair<int, InputListener>> inputListeners_;
    int nextListener_ = 1;
    std::vector<InputEvent> events_;
    std::vector<InputEvent> heldOverEvents_; // polled last frame, seen in this one
    std::vector<DrawCommand> commands_;
    Vec2 pointerCanvas_{-1, -1}, pointerScreen_{-1, -1};
    bool pointerDown_ = false, pressedThisFrame_ = false, releasedThisFrame_ = false;
    double lastRealTime_ = 0;
};

} // namespace mk
