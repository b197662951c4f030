/*
 * Reads the arguments from left to right into an Options and stops at the first bad one, leaving
 * the reason in the caller's string. An option that needs a value takes the argument right after
 * it, so the loop index moves twice for it. Printing the message or the usage is left to the
 * caller.
 */
#include "app/Options.h"
#include <algorithm>
#include <charconv>
#include <cstring>

namespace mk {
namespace {
// from_chars accepts no leading space or plus sign and reports a number too large for int; the end
// check refuses leftovers, so "12x" fails at the x.
bool parseInt(const char* text, int& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end;
}

std::string listed(std::span<const int> numbers) {
    std::string list;
    for (int n : numbers) {
        if (!list.empty()) list += ", ";
        list += std::to_string(n);
    }
    return list;
}
} // namespace

const char* usageText() {
    return "usage: murkhold [--scene N] [--frames N] [--screenshot FILE]\n"
           "  --scene N         start in scene N instead of the main menu (developers):\n"
           "                    0 the main menu, 1 the dungeon, 100 the picture and text showcase\n"
           "  --frames N        quit after N frames; 0, the default, plays until the window is closed\n"
           "  --screenshot FILE save the last frame to FILE: PNG when its name ends in .png, else BMP\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::span<const int> scenes, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            // Moves the loop past the value. Whatever comes next is taken, so "--scene --help"
            // tries to read "--help" as the number.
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
            if (a == "--scene" && std::find(scenes.begin(), scenes.end(), n) == scenes.end()) {
                error = "there is no scene " + std::to_string(n) + " (the scenes are " + listed(scenes) + ")";
                return std::nullopt;
            }
            (a == "--scene" ? o.scene : o.frames) = n;
        } else if (a == "--screenshot") {
            const char* v = value(a.c_str());
            if (!v) return std::nullopt;
            // An empty path in Options means no screenshot was asked for, so an empty name is
            // refused here.
            if (*v == '\0') {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            o.screenshot = v;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    return o;
}

} // namespace mk
