// The main menu on the headless host with the real content: the time from loading scene 0 to the end
// of its first frame (cold: the program's first scene, which reads the texts, the picture list and the
// tables; warm: the menu again after a run), and one frame of the menu with the pointer moving over
// its buttons. The sounds are rendered before, as the program does before its first scene.
#include "backends/headless/HeadlessHost.h"
#include "engine/scene/Engine.h"
#include "engine/store/SaveStore.h"
#include "game/scenes/GameScenes.h"
#include "game/support/Clips.h"
#include "game/support/ProgramSettings.h"
#include "game/support/SaveStoreSetup.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
using namespace mk;
using Clock = std::chrono::steady_clock;

struct BenchFolder {
    std::filesystem::path path;
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "murkhold-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern)
                                         : std::filesystem::temp_directory_path();
        ProgramSettings::shared().dataFolder = path;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
BenchFolder& benchFolder() {
    static BenchFolder folder;
    return folder;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A fresh save each time: the first start's defaults and the hundred relic counters are written too.
void BM_MenuSceneLoadToFirstFrameCold(benchmark::State& state) {
    benchFolder();
    loadClipLibrary(std::filesystem::path(MURKHOLD_CONTENT_DIR) / "sounds.json");
    for (auto _ : state) {
        std::filesystem::remove(benchFolder().path / "Murkhold.txt");
        HeadlessHost host(benchFolder().path);
        host.recordDraw = false;
        Engine engine(host);
        registerGameScenes(engine);
        const auto begin = Clock::now();
        engine.loadSceneNow(scenes::kMainMenu);
        host.step(engine);
        state.SetIterationTime(seconds(Clock::now() - begin));
    }
}
// Only the process's first load reads the content, so this runs once.
BENCHMARK(BM_MenuSceneLoadToFirstFrameCold)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MenuSceneLoadToFirstFrame(benchmark::State& state) {
    benchFolder();
    HeadlessHost host(benchFolder().path);
    host.recordDraw = false;
    Engine engine(host);
    registerGameScenes(engine);
    engine.loadSceneNow(scenes::kMainMenu);
    host.step(engine);
    for (auto _ : state) {
        const auto begin = Clock::now();
        engine.loadSceneNow(scenes::kMainMenu);
        host.step(engine);
        state.SetIterationTime(seconds(Clock::now() - begin));
    }
    state.counters["objects"] = double(engine.roots().size());
}
BENCHMARK(BM_MenuSceneLoadToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MenuFramePointerOverButtons(benchmark::State& state) {
    benchFolder();
    HeadlessHost host(benchFolder().path);
    host.recordDraw = false;
    Engine engine(host);
    registerGameScenes(engine);
    engine.loadSceneNow(scenes::kMainMenu);
    host.step(engine, 2);
    std::vector<double> frames;
    frames.reserve(4096);
    int i = 0;
    for (auto _ : state) {
        // Up and down the column of buttons, lighting and dimming them.
        host.movePointer({960.0f + float((i * 13) % 300) - 150, 380.0f + float((i * 29) % 520)});
        ++i;
        const auto begin = Clock::now();
        host.step(engine);
        const double cost = seconds(Clock::now() - begin);
        frames.push_back(cost);
        state.SetIterationTime(cost);
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_us"] = frames.empty() ? 0 : frames[frames.size() / 2] * 1e6;
    state.counters["p90_us"] = frames.empty() ? 0 : frames[frames.size() * 9 / 10] * 1e6;
}
BENCHMARK(BM_MenuFramePointerOverButtons)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
