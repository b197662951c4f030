// Kills a process that saves through the real store with SIGKILL at random moments, a few hundred
// times, and checks after every kill that the save file is whole and holds a value whose write had
// returned (or the one write that was under way). Usage: store_kill9 [rounds] [seed] [parent folder]
// The folder is made under the parent (default: /dev/shm when there is one, where the rounds are fast;
// a process's death tears files the same on every file system, as the system keeps what it was given).
#include "engine/platform/Log.h"
#include "engine/store/SaveFile.h"
#include "engine/store/SaveFormat.h"
#include "engine/store/SaveStore.h"
#include "engine/store/Scramble.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <signal.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using namespace mk;

constexpr const char* counterKey = "Counter";

SaveStoreConfig configIn(const fs::path& folder) {
    SaveStoreConfig config;
    config.folder = folder;
    config.fileName = "Murkhold.txt";
    config.scrambleKey = "Gloomwarden";
    return config;
}

// The child: starts the store, then counts up forever, each step a padding text of a new length (so a
// torn file would show) and the counter; after each counter write returns, it tells the parent.
[[noreturn]] void writeUntilKilled(const SaveStoreConfig& config, int confirmations, unsigned seed) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::close(0);
    setLogSink([](LogLevel, std::string_view) {});
    std::mt19937 random(seed);
    SaveStore store;
    store.start(config);
    int value = store.readInt(counterKey, 0);
    for (int step = 0; step < 100000; ++step) {
        store.writeString("Padding", std::string(random() % 3000, char('a' + random() % 26)));
        store.writeInt(counterKey, ++value);
        if (store.hasUnsavedChanges()) ::_exit(3); // a save failed: nothing here may fail
        if (::write(confirmations, &value, sizeof value) != sizeof value) ::_exit(4);
    }
    ::_exit(0);
}

int fail(const std::string& message) {
    std::fprintf(stderr, "store_kill9: FAIL: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 300;
    const unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : 1234u;
    std::error_code ec;
    const fs::path parent = argc > 3                           ? fs::path(argv[3])
                            : fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm")
                                                               : fs::temp_directory_path();
    std::string pattern = (parent / "murkhold-kill9-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return fail("cannot create a temporary folder");
    const fs::path folder = pattern;
    const SaveStoreConfig config = configIn(folder);
    const SaveFormat format{true, toUtf16Units(config.scrambleKey)};
    std::mt19937 random(seed);

    int confirmed = 0;      // the highest value whose write had returned in the child
    int inFlightLanded = 0; // kills after which the file held the write that was under way
    int confirmedWrites = 0, maxTemporaries = 0, killedMidSave = 0;
    bool fileEverExisted = false;
    std::string problem;
    for (int round = 0; round < rounds && problem.empty(); ++round) {
        int channel[2];
        if (::pipe(channel) != 0) return fail("no pipe");
        const pid_t child = ::fork();
        if (child < 0) return fail("cannot fork");
        if (child == 0) {
            ::close(channel[0]);
            writeUntilKilled(config, channel[1], unsigned(random()));
        }
        ::close(channel[1]);
        // Wait for a random number of confirmed writes (none: kill it while it starts), then a random
        // little more, and kill it wherever it is.
        const int wanted = int(random() % 6);
        for (int got = 0; got < wanted; ++got) {
            int value = 0;
            if (::read(channel[0], &value, sizeof value) != sizeof value) break;
            confirmed = std::max(confirmed, value);
            ++confirmedWrites;
        }
        volatile unsigned spin = 0;
        for (unsigned steps = random() % 200000; steps > 0; --steps)
            spin = spin + 1;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status))
            problem = "the writer ended by itself (status " + std::to_string(status) + ")";
        int value = 0;
        while (::read(channel[0], &value, sizeof value) == sizeof value) { // confirmed before the kill
            confirmed = std::max(confirmed, value);
            ++confirmedWrites;
        }
        ::close(channel[0]);

        std::string bytes, error;
        SaveData data;
        const FileReadResult read = readWholeFile(config.fullPath(), SaveStore::maxFileBytes, bytes, error);
        if (read == FileReadResult::Missing) {
            if (fileEverExisted || confirmed > 0) problem = "the save file vanished";
        } else if (read != FileReadResult::Ok) {
            problem = "the save file cannot be read: " + error;
        } else if (!decodeSaveFile(bytes, format, data, error)) {
            problem = "the save file is torn: it " + error;
        } else {
            fileEverExisted = true;
            int stored = 0;
            for (const auto& entry : data.ints)
                if (entry.key == counterKey) stored = entry.value;
            if (stored != confirmed && stored != confirmed + 1)
                problem = "the file holds " + std::to_string(stored) + " after " + std::to_string(confirmed) +
                          " was confirmed";
            if (stored == confirmed + 1) ++inFlightLanded;
            confirmed = stored;
        }
        const int temporaries = int(removeStaleTemporaryFiles(config.fullPath()).size());
        maxTemporaries = std::max(maxTemporaries, temporaries);
        if (temporaries > 0) ++killedMidSave;
        if (temporaries > 1 && problem.empty())
            problem = std::to_string(temporaries) + " temporary files after one kill";
        if (!problem.empty()) problem = "round " + std::to_string(round) + ": " + problem;
    }
    fs::remove_all(folder, ec);
    if (!problem.empty()) return fail(problem);
    std::printf(
        "store_kill9: PASS in %s: %d kills (%d in the middle of a save, which left its temporary file), "
        "%d confirmed writes, the write under way landed after %d kills\n",
        parent.c_str(), rounds, killedMidSave, confirmedWrites, inFlightLanded);
    return 0;
}
