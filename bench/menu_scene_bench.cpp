// The main menu on the headless host with the real content: the time from loading scene 0 to the end
// of its first frame (cold: the program's first scene, which reads the texts, the picture list and the
// tables; warm: the menu again after a run), and one frame of the menu with the pointer moving over
// its buttons. The sounds are rendered before, as the program does before its first scene.
#include "BenchSupport.h"
#include "game/support/Clips.h"
#include <filesystem>
#include <vector>

namespace {
using namespace mk;
using namespace mk::bench;

// A fresh save each time: the first start's defaults and the hundred relic counters are written too.
void BM_MenuSceneLoadToFirstFrameCold(benchmark::State& state) {
    gameDataFolder();
    loadClipLibrary(std::filesystem::path(MURKHOLD_CONTENT_DIR) / "sounds.json");
    for (auto _ : state) {
        std::filesystem::remove(gameDataFolder().path / "Murkhold.txt");
        HeadlessGame game(gameDataFolder().path);
        state.SetIterationTime(game.timedLoad(scenes::kMainMenu));
    }
}
// Only the process's first load reads the content, so this runs once.
BENCHMARK(BM_MenuSceneLoadToFirstFrameCold)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MenuSceneLoadToFirstFrame(benchmark::State& state) {
    HeadlessGame game(gameDataFolder().path);
    auto& [host, engine] = game;
    engine.loadSceneNow(scenes::kMainMenu);
    host.step(engine);
    for (auto _ : state) {
        state.SetIterationTime(game.timedLoad(scenes::kMainMenu));
    }
    state.counters["objects"] = double(engine.roots().size());
}
BENCHMARK(BM_MenuSceneLoadToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MenuFramePointerOverButtons(benchmark::State& state) {
    HeadlessGame game(gameDataFolder().path);
    auto& [host, engine] = game;
    engine.loadSceneNow(scenes::kMainMenu);
    host.step(engine, 2);
    std::vector<double> frames;
    frames.reserve(4096);
    int i = 0;
    for (auto _ : state) {
        // Up and down the column of buttons, lighting and dimming them.
        host.movePointer({960.0f + float((i * 13) % 300) - 150, 380.0f + float((i * 29) % 520)});
        ++i;
        const double cost = game.timedFrame();
        frames.push_back(cost);
        state.SetIterationTime(cost);
    }
    reportFrames(state, std::move(frames));
}
BENCHMARK(BM_MenuFramePointerOverButtons)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
