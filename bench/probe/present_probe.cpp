// Preloaded into the game by start_bench: notes the moment of the first picture shown on screen
// (the first present of the window) on the file descriptor named by MURKHOLD_PROBE_FD, then ends the
// process at once, so the run's CPU time and peak memory are those of reaching the first frame.
// MURKHOLD_PROBE_PRESENTS=N waits for the N-th present instead (memory after N drawn frames).
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

namespace {
int presents = 0;
int target() {
    const char* n = std::getenv("MURKHOLD_PROBE_PRESENTS");
    const int v = n ? std::atoi(n) : 1;
    return v > 0 ? v : 1;
}
} // namespace

extern "C" void SDL_RenderPresent(void* renderer) {
    using Present = void (*)(void*);
    static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    if (++presents < target()) return;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    if (const char* fd = std::getenv("MURKHOLD_PROBE_FD")) {
        char line[64];
        const int n = std::snprintf(line, sizeof line, "%lld.%09ld\n", (long long)t.tv_sec, t.tv_nsec);
        if (n > 0 && write(std::atoi(fd), line, size_t(n)) < 0) _exit(3);
    }
    _exit(0);
}
