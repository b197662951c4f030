// One frame's engine cost on the headless host: 200 objects with images and texts, 50 running tweens
// and 50 routines waiting on timers.
#include "backends/headless/HeadlessHost.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include <benchmark/benchmark.h>

namespace {
using namespace mk;

// The least a component can do in a frame, so 200 of these add mainly the engine's own cost of
// calling update().
struct Ticker : Component {
    int frames = 0;
    void update() override { ++frames; }
};

// Never finishes, so a started routine stays for the whole run. `count` is kept as a reference
// across each wait: the int behind it must live as long as the routine is resumed.
Routine pulse(int& count) {
    for (;;) {
        ++count;
        co_await Wait(0.05f);
    }
}

void BM_EngineFrame(benchmark::State& state) {
    HeadlessHost host;
    host.recordDraw = false;
    Engine engine(host);
    auto canvas = std::make_unique<SceneObject>("canvas");
    canvas->localScale = {1 / Engine::kPixelsPerUnit, 1 / Engine::kPixelsPerUnit, 1};
    SceneObject* root = engine.spawn(std::move(canvas));
    std::vector<SceneObject*> objects;
    int pulses = 0;
    for (int i = 0; i < 200; ++i) {
        auto o = std::make_unique<SceneObject>("o" + std::to_string(i));
        // Rows of 20: object 0 sits at (-900, -500), object 199 at (810, 400).
        o->localPosition = {float(i % 20) * 90 - 900, float(i / 20) * 100 - 500, 0};
        auto& img = o->addComponent<Image>();
        img.size = {80, 90};
        if (i % 2 == 0) o->addComponent<Text>().text = "12";
        o->addComponent<Ticker>();
        objects.push_back(engine.spawn(std::move(o), root));
    }
    for (int i = 0; i < 50; ++i)
        objects[i]->getComponent<Ticker>()->startRoutine(pulse(pulses));
    // Moves objects 100 to 149, apart from the 50 that run routines. The target is 5 above the
    // height at the call, so repeated refills climb instead of swinging back.
    auto refill = [&](int i) {
        tweenLocalMoveY(*objects[100 + i], objects[100 + i]->localPosition.y + 5, 1.0f);
    };
    for (int i = 0; i < 50; ++i)
        refill(i);
    host.step(engine); // first frame starts the components
    int frame = 0;
    for (auto _ : state) {
        host.step(engine);
        // The first refill follows the 60th measured step, and its cost counts towards the
        // measured time.
        if (++frame % 60 == 0)
            for (int i = 0; i < 50; ++i)
                refill(i); // keep 50 tweens running
    }
    // Both counts are taken once, after the last step.
    state.counters["tweens"] = double(engine.tweens().activeCount());
    state.counters["routines"] = double(engine.routines().runningCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
