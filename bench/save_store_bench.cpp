// Cost of the save store's whole-file rewrite: one write into a store of 400 entries, and 100 writes
// in a row (as the main menu does when it clears the relic counters for the first time).
#include "engine/store/SaveStore.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "murkhold-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// A store like a late game's: 400 entries over the four kinds.
void fill(mk::SaveStore& store) {
    for (int i = 0; i < 250; ++i)
        store.writeInt("RelicCountPlayCard" + std::to_string(i), i);
    for (int i = 0; i < 50; ++i)
        store.writeString("CountHandCardsSprite_" + std::to_string(i), "Enemies/Ghoul");
    for (int i = 0; i < 100; ++i)
        store.writeBool("Spell" + std::to_string(i), i % 2 == 0);
}

mk::SaveStoreConfig configIn(const std::filesystem::path& folder) {
    mk::SaveStoreConfig config;
    config.folder = folder;
    config.fileName = "Murkhold.txt";
    config.scrambleKey = "Gloomwarden";
    return config;
}

void BM_OneWriteOf400Entries(benchmark::State& state) {
    TempFolder folder;
    mk::SaveStore store;
    store.start(configIn(folder.path));
    fill(store);
    int value = 0;
    for (auto _ : state)
        store.writeInt("Crystal", ++value); // a changed value: the whole file is rewritten
    state.counters["file_bytes"] = double(std::filesystem::file_size(store.config().fullPath()));
}
BENCHMARK(BM_OneWriteOf400Entries)->Unit(benchmark::kMicrosecond);

void BM_HundredWritesInARow(benchmark::State& state) {
    TempFolder folder;
    mk::SaveStore store;
    store.start(configIn(folder.path));
    fill(store);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 100; ++i)
            store.writeInt("RelicCountPlayCard" + std::to_string(i), round);
    }
}
BENCHMARK(BM_HundredWritesInARow)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
