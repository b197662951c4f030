// Timed runs of the real program on SDL's offscreen video driver with its default renderer: from
// starting the process to its first frame on screen (the main menu, a stored run's level, a new
// run's level), and the peak resident memory of a level standing for four seconds. The first frame
// is noted by a small library preloaded into the program (probe/present_probe.cpp), which ends the
// process right after it; CPU time is the program's own, every thread, up to that moment.
// Medians of the runs are reported as counters (wall_ms, cpu_ms, peak_mb).
// The video driver is the one SDL_VIDEODRIVER names, offscreen when it names none. Mesa's GL on the
// offscreen driver never draws: its buffer swap flushes nothing, so a frame there costs no drawing
// and the driver's queued work piles up in memory. For the default renderer's real figures run it
// on a display: SDL_VIDEODRIVER=x11 with DISPLAY (an Xvfb).
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

double monotonicNow() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct RunResult {
    bool ok = false;
    double firstFrame = 0; // seconds from start to the first present (probe runs)
    double cpu = 0;        // user + system seconds of the program
    double peakMb = 0;     // peak resident memory
};

// Runs the program with `args` in the data folder; with `probe`, ends it at its first present.
RunResult runProgram(const fs::path& dataDir, const std::vector<std::string>& args, bool probe, bool newRun) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const double start = monotonicNow();
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        unsetenv("SDL_RENDER_DRIVER");
        setenv("MURKHOLD_DATA_DIR", dataDir.c_str(), 1);
        if (newRun)
            setenv("MURKHOLD_NEW_RUN", "1", 1);
        else
            unsetenv("MURKHOLD_NEW_RUN");
        if (probe) {
            setenv("LD_PRELOAD", MURKHOLD_PROBE, 1);
            setenv("MURKHOLD_PROBE_FD", std::to_string(pipeFds[1]).c_str(), 1);
        }
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        std::vector<char*> argv{const_cast<char*>(MURKHOLD_BINARY)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(MURKHOLD_BINARY, argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string text;
    char buffer[128];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return {};
    RunResult r;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && (!probe || !text.empty());
    r.firstFrame = probe && !text.empty() ? std::strtod(text.c_str(), nullptr) - start : 0;
    r.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    r.peakMb = double(usage.ru_maxrss) / 1024.0;
    return r;
}

fs::path freshFolder() {
    std::string pattern = (fs::temp_directory_path() / "murkhold-startbench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// What a case starts from: an empty data folder, or one holding a run already under way.
enum class Save { Empty, StoredRun };

void measure(benchmark::State& state, const std::vector<std::string>& args, Save save, bool newRun) {
    std::vector<double> wall, cpu;
    for (auto _ : state) {
        const fs::path dir = freshFolder();
        if (dir.empty()) {
            state.SkipWithError("no temporary folder");
            return;
        }
        if (save == Save::StoredRun) runProgram(dir, {"--scene", "1", "--frames", "30"}, false, true);
        const RunResult r = runProgram(dir, args, true, newRun);
        std::error_code ec;
        fs::remove_all(dir, ec);
        if (!r.ok) {
            state.SkipWithError("the program did not reach its first frame");
            return;
        }
        wall.push_back(r.firstFrame);
        cpu.push_back(r.cpu);
        state.SetIterationTime(r.firstFrame);
    }
    state.counters["wall_ms"] = median(wall) * 1e3;
    state.counters["cpu_ms"] = median(cpu) * 1e3;
}

void BM_StartToFirstFrameMenu(benchmark::State& state) {
    measure(state, {"--scene", "0"}, Save::Empty, false);
}
void BM_StartToFirstFrameStoredRun(benchmark::State& state) {
    measure(state, {"--scene", "1"}, Save::StoredRun, false);
}
void BM_StartToFirstFrameNewRun(benchmark::State& state) {
    measure(state, {"--scene", "1"}, Save::Empty, true);
}
BENCHMARK(BM_StartToFirstFrameMenu)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstFrameStoredRun)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstFrameNewRun)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_LevelPeakMemory(benchmark::State& state) {
    std::vector<double> peak;
    for (auto _ : state) {
        const fs::path dir = freshFolder();
        runProgram(dir, {"--scene", "1", "--frames", "30"}, false, true);
        const RunResult r = runProgram(dir, {"--scene", "1", "--frames", "240"}, false, false);
        std::error_code ec;
        fs::remove_all(dir, ec);
        if (!r.ok) {
            state.SkipWithError("the level did not run");
            return;
        }
        peak.push_back(r.peakMb);
        state.SetIterationTime(r.cpu);
    }
    state.counters["peak_mb"] = median(peak);
}
BENCHMARK(BM_LevelPeakMemory)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
