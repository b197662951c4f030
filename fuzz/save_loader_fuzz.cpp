// Fuzzes reading a save file's bytes, as the store does after reading the file: any bytes, scrambled
// or plain. Whatever loads must save and load back to the same data; whatever fails must say why.
#include "FuzzTarget.h"
#include "engine/platform/Log.h"
#include "engine/store/SaveFormat.h"
#include "engine/store/Scramble.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utf8.h>

namespace {
using namespace mk;

template <class T> bool sameList(const std::vector<SaveEntry<T>>& a, const std::vector<SaveEntry<T>>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].key != b[i].key) return false;
        if constexpr (std::is_same_v<T, float>) {
            if (!(a[i].value == b[i].value)) return false;
        } else if (a[i].value != b[i].value) {
            return false;
        }
    }
    return true;
}

bool same(const SaveData& a, const SaveData& b) {
    return sameList(a.strings, b.strings) && sameList(a.ints, b.ints) && sameList(a.floats, b.floats) &&
           sameList(a.bools, b.bools);
}

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "save loader fuzz: %s\n", what);
    std::abort();
}

// Loads the bytes; a load must survive a save and a second load unchanged.
bool loadAndRoundTrip(std::string_view bytes, const SaveFormat& format, SaveData& data) {
    std::string error;
    if (!decodeSaveFile(bytes, format, data, error)) {
        if (error.empty()) fault("a failed load gave no reason");
        return false;
    }
    SaveData again;
    if (!decodeSaveFile(encodeSaveFile(data, format), format, again, error))
        fault("a saved store does not load");
    if (!same(data, again)) fault("a saved store loads back different");
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        setLogSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const SaveFormat scrambled{true, toUtf16Units("Gloomwarden")};
    const SaveFormat plain{false, {}};

    SaveData fromScrambled, fromPlain;
    loadAndRoundTrip(bytes, scrambled, fromScrambled);                 // the bytes as a scrambled file
    const bool plainLoads = loadAndRoundTrip(bytes, plain, fromPlain); // as the text itself
    if (utf8::is_valid(bytes.begin(), bytes.end())) {
        // The same text scrambled must load exactly as the plain text does.
        SaveData viaScramble;
        std::string error;
        const bool scrambledLoads =
            decodeSaveFile(scrambleText(bytes, scrambled.key), scrambled, viaScramble, error);
        if (scrambledLoads != plainLoads) fault("scrambling the text changed whether it loads");
        if (plainLoads && !same(viaScramble, fromPlain)) fault("scrambling the text changed what it holds");
    }
    return 0;
}
