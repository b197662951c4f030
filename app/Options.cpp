#include "app/Options.h"
#include <charconv>
#include <cstring>

namespace mk {
namespace {
bool parseInt(const char* text, int& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end;
}
} // namespace

const char* usageText() {
    return "usage: murkhold [--scene N] [--frames N] [--screenshot FILE]\n"
           "  --scene N         start scene N instead of the main menu (developers)\n"
           "  --frames N        quit after N frames\n"
           "  --screenshot FILE save the last frame as a BMP picture\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--scene" || a == "--frames") {
            const char* v = value(a.c_str());
            if (!v) return std::nullopt;
            int n = 0;
            if (!parseInt(v, n) || n < 0) {
                error = a + " takes a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            (a == "--scene" ? o.scene : o.frames) = n;
        } else if (a == "--screenshot") {
            const char* v = value(a.c_str());
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    return o;
}

} // namespace mk
