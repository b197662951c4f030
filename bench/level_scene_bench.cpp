// The level scene on the headless host with the real content: the time from loading scene 1 to the end
// of its first frame (cold: the first load of the process, which reads the texts, the picture list and
// the level's tables; warm: every later floor), and the cost of one frame of a dealt floor with a full
// board of 20 cards and 5 hand cards, the pointer moving over the board.
#include "BenchSupport.h"
#include "engine/math/Random.h"
#include "engine/store/SaveStore.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/HeroFlights.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/scenes/RunStart.h"
#include "game/support/Clips.h"
#include "game/support/ProgramSettings.h"
#include "game/support/SaveKeys.h"
#include "game/support/SaveStoreSetup.h"
#include <ctime>
#include <filesystem>
#include <vector>

namespace {
using namespace mk;
using namespace mk::bench;

constexpr int kFullBoard = 20;
constexpr int kWideFloor = 11; // five columns: twenty cards make four full rows

// A knight's new run on `floor`: the knight's five starting cards go into the hand.
void writeRun(int floor) {
    SaveStore::shared().start(SaveStoreSetup::configFor(ProgramSettings::shared(), "Murkhold.txt"));
    writeNewRun(int(HeroType::knight), 5, 1700000000);
    SaveStore::shared().writeInt(keys::Level, floor);
}

// The processor time this thread has used, in seconds.
double threadCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_LevelSceneLoadToFirstFrameCold(benchmark::State& state) {
    gameDataFolder();
    loadClipLibrary(std::filesystem::path(MURKHOLD_CONTENT_DIR) / "sounds.json"); // the program's own start
    for (auto _ : state) {
        HeadlessGame game(gameDataFolder().path);
        writeRun(0); // the level as the first scene goes on with this run
        state.SetIterationTime(game.timedLoad(scenes::kLevel));
    }
}
// Only the process's first load reads the content, so this runs once.
BENCHMARK(BM_LevelSceneLoadToFirstFrameCold)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LevelSceneLoadToFirstFrame(benchmark::State& state) {
    HeadlessGame game(gameDataFolder().path);
    auto& [host, engine] = game;
    engine.loadSceneNow(scenes::kMainMenu);
    writeRun(0);
    engine.loadSceneNow(scenes::kLevel); // the content, texts and pictures are read from here on
    host.step(engine);
    for (auto _ : state) {
        writeRun(0);
        state.SetIterationTime(game.timedLoad(scenes::kLevel));
    }
    state.counters["objects"] = double(engine.roots().size());
}
BENCHMARK(BM_LevelSceneLoadToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The level scene after the menu, its floor dealt with 20 board cards and 5 hand cards.
struct FullFloor {
    HeadlessGame game{gameDataFolder().path};
    SceneObject* level = nullptr;
    DungeonBehaviour* dungeon = nullptr;
    LevelServices* services = nullptr;

    FullFloor() {
        auto& [host, engine] = game;
        engine.loadSceneNow(scenes::kMainMenu);
        writeRun(kWideFloor);
        Random::shared().seed(42);
        engine.loadSceneNow(scenes::kLevel);
        level = engine.find("Level");
        dungeon = level->getComponent<DungeonBehaviour>();
        services = level->getComponent<LevelServices>();
        dungeon->countCardOnLevel.assign(dungeon->countCardOnLevel.size(),
                                         kFullBoard); // before its first build
        for (int frame = 0; frame < 900 && !(frame > 1 && services->isCanMove()); ++frame)
            host.step(engine);
    }
    bool dealt() const {
        return services->isCanMove() && dungeon->allDeckCards.size() == std::size_t(kFullBoard) &&
               dungeon->allHandCards.size() == 5;
    }
};

void BM_LevelSceneFrameFullBoard(benchmark::State& state) {
    FullFloor floor;
    auto& [host, engine] = floor.game;
    DungeonBehaviour* dungeon = floor.dungeon;
    if (!floor.dealt()) {
        state.SkipWithError("the floor was not dealt with 20 board cards and 5 hand cards");
        return;
    }
    // The pointer wanders over the board, so the cards under it grow, sway and shrink again.
    std::vector<double> frames;
    frames.reserve(4096);
    int i = 0;
    for (auto _ : state) {
        host.movePointer({660.0f + float((i * 7) % 600), 250.0f + float((i * 3) % 500)});
        ++i;
        const double cost = floor.game.timedFrame();
        frames.push_back(cost);
        state.SetIterationTime(cost);
    }
    reportFrames(state, std::move(frames));
    state.counters["board"] = double(dungeon->allDeckCards.size());
    state.counters["hand"] = double(dungeon->allHandCards.size());
}
BENCHMARK(BM_LevelSceneFrameFullBoard)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same full floor while a hand card is dragged about and a used card's picture is always on its
// way to the hero: the frame loop's drag, a flight's tweens and, twice a second, a value landing.
void BM_LevelSceneFrameDragAndFlight(benchmark::State& state) {
    FullFloor floor;
    auto& [host, engine] = floor.game;
    DungeonBehaviour* dungeon = floor.dungeon;
    auto* controller = floor.level->getComponent<MoveByFinger>();
    auto* flights = floor.level->getComponent<HeroFlights>();
    if (!floor.dealt() || !flights) {
        state.SkipWithError("the floor was not dealt with 20 board cards and 5 hand cards");
        return;
    }
    // Pick up the middle hand card; the press is never let go.
    const Vec3 picked = dungeon->allHandCards[2]->object().position();
    const Vec2 at = Engine::worldToCanvas({picked.x, picked.y});
    host.movePointer(at);
    host.step(engine);
    host.pressPointer(at);
    host.step(engine);
    if (!controller->isStartMove) {
        state.SkipWithError("the hand card was not picked up");
        return;
    }
    const Ref<Card> flying = dungeon->allHandCards[0];
    const Ref<SceneObject> icon = controller->hero->goldHeroImg;

    std::vector<double> frames, cpu;
    frames.reserve(4096);
    cpu.reserve(4096);
    int i = 0;
    for (auto _ : state) {
        host.movePointer({at.x - float((i * 5) % 700), at.y - float((i * 3) % 600)});
        if (i % 24 == 0 && flying) flights->startRoutine(flights->FlyToHeroSequence(flying, icon));
        ++i;
        const double cpuBegin = threadCpuSeconds();
        const double cost = floor.game.timedFrame();
        cpu.push_back(threadCpuSeconds() - cpuBegin);
        frames.push_back(cost);
        state.SetIterationTime(cost);
    }
    reportFrames(state, std::move(frames));
    state.counters["cpu_median_us"] = median(std::move(cpu)) * 1e6;
    state.counters["dragging"] = controller->isStartMove ? 1 : 0;
    state.counters["flights"] = double(flights->flightsUnderWay());
}
BENCHMARK(BM_LevelSceneFrameDragAndFlight)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
