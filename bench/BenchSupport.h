#pragma once
// What the game's benches share: a data folder of their own for the whole bench program, the game's
// scenes on the headless host, and the figures they report.
#include "backends/headless/HeadlessHost.h"
#include "engine/scene/Engine.h"
#include "game/scenes/GameScenes.h"
#include "game/support/ProgramSettings.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace mk::bench {

using SteadyClock = std::chrono::steady_clock;

// A fresh folder under the system's temporary folder, removed with everything in it at exit.
// `prepare` points the program at it (the settings' data folder, the environment) once it exists.
struct BenchFolder {
    std::filesystem::path path;
    BenchFolder(const std::string& prefix, const std::function<void(const std::filesystem::path&)>& prepare) {
        const std::filesystem::path temporary = std::filesystem::temp_directory_path();
        std::string pattern = (temporary / (prefix + "-XXXXXX")).string();
        path = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : temporary / prefix;
        prepare(path);
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
};

// The headless benches' one data folder: the program's settings point the save store at it.
inline BenchFolder& gameDataFolder() {
    static BenchFolder folder("murkhold-bench", [](const std::filesystem::path& path) {
        ProgramSettings::shared().dataFolder = path;
    });
    return folder;
}

inline double seconds(SteadyClock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The game's scenes on the headless host over `folder`, keeping no draw list.
struct HeadlessGame {
    HeadlessHost host;
    Engine engine;
    explicit HeadlessGame(const std::filesystem::path& folder) : host(folder), engine(host) {
        host.recordDraw = false;
        registerGameScenes(engine);
    }

    // The seconds one frame takes.
    double timedFrame() {
        const auto begin = SteadyClock::now();
        host.step(engine);
        return seconds(SteadyClock::now() - begin);
    }
    // The seconds from loading `scene` to the end of its first frame.
    double timedLoad(int scene) {
        const auto begin = SteadyClock::now();
        engine.loadSceneNow(scene);
        host.step(engine);
        return seconds(SteadyClock::now() - begin);
    }
};

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The frames' median and ninetieth percentile, in microseconds.
inline void reportFrames(benchmark::State& state, std::vector<double> frames) {
    std::sort(frames.begin(), frames.end());
    state.counters["median_us"] = frames.empty() ? 0 : frames[frames.size() / 2] * 1e6;
    state.counters["p90_us"] = frames.empty() ? 0 : frames[frames.size() * 9 / 10] * 1e6;
}

} // namespace mk::bench
