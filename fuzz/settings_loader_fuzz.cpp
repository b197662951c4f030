// Fuzzes reading settings.json: any text gives settings within their bounds, never a crash.
#include "FuzzTarget.h"
#include "engine/platform/Log.h"
#include "game/support/ProgramSettings.h"
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static is initialised once, so the empty log sink is set on the first input and stays for
    // all later ones.
    static const bool quiet = [] {
        mk::setLogSink([](mk::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const mk::ProgramSettings settings =
        mk::parseProgramSettings(text, "/home/player/.local/share/Murkhold", "settings.json");
    const auto& w = settings.window;
    // Both ends are allowed: a side of 1 or of 16384 passes, 0 or 16385 is a fault. The key and
    // the page address must be non-empty whatever the text holds.
    if (w.width < 1 || w.height < 1 || w.width > 16384 || w.height > 16384 || settings.scrambleKey.empty() ||
        settings.storePageUrl.empty()) {
        std::fprintf(stderr, "settings loader fuzz: settings out of bounds (%d x %d)\n", w.width, w.height);
        std::abort();
    }
    return 0;
}
