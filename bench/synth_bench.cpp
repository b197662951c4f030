// How long the game's start-up spends synthesising its sounds and music.
//
//   synth_bench                  runs the benchmarks
//   synth_bench --wav DIR        also writes every clip as DIR/<name>.wav (16-bit mono) to listen to
#include "engine/audio/Synth.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

const std::filesystem::path kSounds = std::filesystem::path(MURKHOLD_CONTENT_DIR) / "sounds.json";

// With exceptions switched off, a missing or malformed file gives a discarded value instead of
// throwing, and the is_object test in registerPerClip then turns it away.
nlohmann::json readSounds() {
    std::ifstream in(kSounds);
    return nlohmann::json::parse(in, nullptr, false);
}

// The whole start-up step: read the file and render every clip.
void BM_LoadAllClips(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        auto clips = mk::loadClips(kSounds);
        // Reset on each pass, so the counter below reflects one load rather than the sum over all
        // iterations.
        samples = 0;
        for (const auto& [name, clip] : clips)
            samples += clip.samples.size();
        benchmark::DoNotOptimize(clips);
    }
    state.counters["clips_seconds"] = double(samples) / 44100.0;
}
BENCHMARK(BM_LoadAllClips)->Unit(benchmark::kMillisecond);

// One clip at a time, to see which ones cost the most.
void BM_SynthesizeClip(benchmark::State& state, std::string name) {
    // Copied out before the timed loop, which keeps reading and parsing out of the measurement.
    const nlohmann::json spec = readSounds()["clips"][name];
    for (auto _ : state)
        benchmark::DoNotOptimize(mk::synthesize(spec));
}

void registerPerClip() {
    // Held in a named variable because the iterators below point into it.
    const nlohmann::json doc = readSounds();
    if (!doc.is_object() || !doc.contains("clips")) return;
    for (auto it = doc["clips"].begin(); it != doc["clips"].end(); ++it)
        benchmark::RegisterBenchmark(("BM_SynthesizeClip/" + it.key()).c_str(), BM_SynthesizeClip, it.key())
            ->Unit(benchmark::kMillisecond);
}

// Writes the low byte first, as WAV requires: value 300 in 2 bytes goes out as 0x2C, 0x01.
void put(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(char((value >> (8 * i)) & 0xFF));
}

bool writeWav(const mk::ClipData& clip, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);
    put(out, 1, 2); // PCM
    put(out, 1, 2); // mono
    put(out, uint32_t(clip.sampleRate), 4);
    // Bytes per second at 2 bytes a frame, so 44100 Hz gives 88200.
    put(out, uint32_t(clip.sampleRate * 2), 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out.write("data", 4);
    put(out, dataBytes, 4);
    // Going through int16_t keeps the sign bits: -1.0 becomes -32767, stored as 0x8001.
    for (float s : clip.samples)
        put(out, uint32_t(uint16_t(int16_t(std::lround(s * 32767.0f)))), 2);
    return bool(out);
}

void writeAll(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    for (const auto& [name, clip] : mk::loadClips(kSounds)) {
        auto file = dir / (name + ".wav");
        std::printf("%-22s %6.3f s  %s\n", name.c_str(), clip.length(),
                    writeWav(clip, file) ? file.c_str() : "not written");
    }
}

} // namespace

int main(int argc, char** argv) {
    // The option and its folder are cut from argv before the benchmark library parses it; a
    // trailing --wav with no folder stays in.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--wav") {
            writeAll(argv[i + 1]);
            for (int j = i + 2; j < argc; ++j)
                argv[j - 2] = argv[j];
            argc -= 2;
            break;
        }
    // Must come before RunSpecifiedBenchmarks, which runs only what is registered by then.
    registerPerClip();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
