#pragma once
// The program's command line: which scene to start, and the smoke test's frame count and screenshot.
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace mk {

struct Options {
    int scene = 0;                    // 0 main menu; developers may start another scene number
    int frames = 0;                   // > 0: quit after this many frames; 0 runs until the window closes
    std::filesystem::path screenshot; // written after the last frame
    bool help = false;
};

// Parses argv; a scene number outside `scenes` is refused. On a bad argument returns nothing and
// fills `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::span<const int> scenes, std::string& error);
const char* usageText();

} // namespace mk
