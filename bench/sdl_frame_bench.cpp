// A level frame drawn by the real SDL host in a 1280 x 720 window on SDL's offscreen video driver,
// once with SDL's software renderer and once with its default one (OpenGL where the machine has it):
// - moving: a board card turning, a hand card dragged along a path and the veil dissolving over the
//   whole window, drawn back to back without pacing (what one frame costs);
// - moving cards: the same without the veil (the turning and the drag alone, as in play);
// - idle: nothing moving, paced to 60 frames a second as the program runs (what standing still costs).
// The pointer is left out of the level: on a display it stands wherever the display put it (Xvfb
// puts it in the middle of the screen, over a board card, whose hover rocking would make every
// "idle" frame a moving one), and the cases move what they move themselves.
// CPU time counts every thread of the process (a GL driver may draw on threads of its own).
// Medians are reported as counters: cpu_ms and wall_ms per frame, and for idle the share of one core.
// SDL_VIDEODRIVER picks another video driver. Mesa's GL on the offscreen driver never draws (its
// buffer swap flushes nothing): the default renderer's figures there leave the drawing out, and only
// a display (SDL_VIDEODRIVER=x11 with DISPLAY, an Xvfb) gives its real cost.
#include "BenchSupport.h"
#include "backends/sdl/SdlHost.h"
#include "engine/scene/Engine.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/HeroEnums.h"
#include "game/level/LevelServices.h"
#include "game/level/MoveByFinger.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RunStart.h"
#include "game/support/Clips.h"
#include "game/support/ProgramSettings.h"
#include "game/support/SaveKeys.h"
#include "game/support/SaveStoreSetup.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace mk;

constexpr int kWideFloor = 11;

// The program's settings read as the program reads them, pointed at the bench's own data folder.
bench::BenchFolder& benchFolder() {
    static bench::BenchFolder folder("murkhold-sdlbench", [](const std::filesystem::path& path) {
        ::setenv("MURKHOLD_DATA_DIR", path.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ProgramSettings::shared() = loadProgramSettings();
        ProgramSettings::shared().dataFolder = path;
    });
    return folder;
}

double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
double wallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The SDL host with the pointer's events left out (window, keys and quitting pass).
class HostWithoutPointer final : public Host, InputSource {
  public:
    explicit HostWithoutPointer(Host& host) : host_(host) {}
    Renderer& renderer() override { return host_.renderer(); }
    AudioDevice& audio() override { return host_.audio(); }
    InputSource& input() override { return *this; }
    Platform& platform() override { return host_.platform(); }
    void poll(std::vector<InputEvent>& out) override {
        const size_t from = out.size();
        host_.input().poll(out);
        out.erase(std::remove_if(out.begin() + long(from), out.end(),
                                 [](const InputEvent& e) {
                                     using K = InputEvent::Kind;
                                     return e.kind == K::MouseMove || e.kind == K::MouseDown ||
                                            e.kind == K::MouseUp || e.kind == K::MouseWheel;
                                 }),
                  out.end());
    }
    void setSystemCursorVisible(bool visible) override { host_.input().setSystemCursorVisible(visible); }

  private:
    Host& host_;
};

// The host, engine and a dealt level floor; `software` picks SDL's software renderer.
struct LevelOnSdl {
    std::unique_ptr<SdlHost> host;
    std::unique_ptr<HostWithoutPointer> pointerless;
    std::unique_ptr<Engine> engine;
    MoveByFinger* controller = nullptr;
    DungeonBehaviour* dungeon = nullptr;
    LevelServices* services = nullptr;

    explicit LevelOnSdl(bool software) {
        benchFolder();
        if (software)
            ::setenv("SDL_RENDER_DRIVER", "software", 1);
        else
            ::unsetenv("SDL_RENDER_DRIVER");
        SdlHostConfig config;
        config.contentDir = MURKHOLD_CONTENT_DIR;
        config.assetDir = MURKHOLD_ASSET_DIR;
        host = SdlHost::create(config);
        if (!host) return;
        pointerless = std::make_unique<HostWithoutPointer>(*host);
        engine = std::make_unique<Engine>(*pointerless);
        loadClipLibrary(config.contentDir / "sounds.json");
        registerGameScenes(*engine);
        SaveStore::shared().start(SaveStoreSetup::configFor(ProgramSettings::shared(), "Murkhold.txt"));
        writeNewRun(int(HeroType::knight), 5, 1700000000);
        SaveStore::shared().writeInt(keys::Level, kWideFloor);
        engine->loadSceneNow(scenes::kLevel);
        SceneObject* level = engine->find("Level");
        controller = level ? level->getComponent<MoveByFinger>() : nullptr;
        dungeon = level ? level->getComponent<DungeonBehaviour>() : nullptr;
        services = level ? level->getComponent<LevelServices>() : nullptr;
        for (int frame = 0; frame < 900 && services && !(frame > 1 && services->isCanMove()); ++frame)
            engine->frame(1.0 / 60);
        for (int frame = 0; frame < 120; ++frame) // the veil's last wisps and the deal settle
            engine->frame(1.0 / 60);
    }
    bool ready() const {
        return engine && controller && dungeon && services && services->isCanMove() &&
               dungeon->allDeckCards.size() >= 2 && !dungeon->allHandCards.empty() && controller->loading;
    }
    ~LevelOnSdl() {
        engine.reset();
        pointerless.reset();
        host.reset();
    }
};

void report(benchmark::State& state, const std::vector<double>& cpu, const std::vector<double>& wall) {
    state.counters["cpu_ms"] = bench::median(cpu) * 1e3;
    state.counters["wall_ms"] = bench::median(wall) * 1e3;
}

void levelFrameMoving(benchmark::State& state, bool software, bool veiled) {
    LevelOnSdl level(software);
    if (!level.ready()) {
        state.SkipWithError("the level was not dealt on the SDL host");
        return;
    }
    Card* turning = level.dungeon->allDeckCards.front().get();
    Card* dragged = level.dungeon->allHandCards.back().get();
    Image& veil = *level.controller->loading;
    const Vec3 dragStart = dragged->object().localPosition;
    veil.object().setActive(veiled);
    std::vector<double> cpu, wall;
    int i = 0;
    for (auto _ : state) {
        const float t = float(i++) / 60.0f;
        turning->object().localRotation.y = std::fmod(t * 180.0f, 180.0f) - 90.0f;
        dragged->object().localPosition =
            dragStart + Vec3{300.0f * std::sin(t * 2.0f), 250.0f + 80.0f * std::cos(t * 3.0f), 0};
        if (veiled) veil.material->setFloat("_FadeAmount", 0.1f + 0.6f * (0.5f + 0.5f * std::sin(t)));
        const double c0 = cpuNow(), w0 = wallNow();
        level.engine->frame(1.0 / 60);
        const double c1 = cpuNow(), w1 = wallNow();
        cpu.push_back(c1 - c0);
        wall.push_back(w1 - w0);
        state.SetIterationTime(w1 - w0);
    }
    report(state, cpu, wall);
}

void BM_SdlLevelFrameMoving(benchmark::State& state, bool software) {
    levelFrameMoving(state, software, true);
}
void BM_SdlLevelFrameMovingCards(benchmark::State& state, bool software) {
    levelFrameMoving(state, software, false);
}
BENCHMARK_CAPTURE(BM_SdlLevelFrameMoving, software, true)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SdlLevelFrameMoving, default_renderer, false)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SdlLevelFrameMovingCards, software, true)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SdlLevelFrameMovingCards, default_renderer, false)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

void BM_SdlLevelFrameIdle(benchmark::State& state, bool software) {
    LevelOnSdl level(software);
    if (!level.ready()) {
        state.SkipWithError("the level was not dealt on the SDL host");
        return;
    }
    Platform& platform = level.engine->platform();
    std::vector<double> cpu, wall;
    double totalCpu = 0, totalWall = 0;
    for (auto _ : state) {
        const double c0 = cpuNow(), w0 = wallNow();
        platform.waitForFrame(60);
        level.engine->frame(1.0 / 60);
        const double c1 = cpuNow(), w1 = wallNow();
        cpu.push_back(c1 - c0);
        wall.push_back(w1 - w0);
        totalCpu += c1 - c0;
        totalWall += w1 - w0;
        state.SetIterationTime(w1 - w0);
    }
    report(state, cpu, wall);
    state.counters["core_percent"] = totalWall > 0 ? 100.0 * totalCpu / totalWall : 0;
}
BENCHMARK_CAPTURE(BM_SdlLevelFrameIdle, software, true)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SdlLevelFrameIdle, default_renderer, false)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
