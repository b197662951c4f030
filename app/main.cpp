// Murkhold: settings, the SDL host, the scenes and the main loop.
#include "app/Options.h"
#include "backends/sdl/SdlHost.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "game/scenes/GameScenes.h"
#include "game/support/Clips.h"
#include "game/support/ProgramSettings.h"
#include <cstdio>
#include <filesystem>

namespace {
std::filesystem::path findDir(const char* name, const char* builtIn) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path here = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (!ec && fs::is_directory(here / name)) return here / name;
    return builtIn;
}
} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = mk::parseOptions(argc, argv, mk::scenes::kAll, error);
    if (!options) {
        std::fprintf(stderr, "murkhold: %s\n%s", error.c_str(), mk::usageText());
        return 2;
    }
    if (options->help) {
        std::fputs(mk::usageText(), stdout);
        return 0;
    }
    mk::ProgramSettings& settings = mk::ProgramSettings::shared();
    settings = mk::loadProgramSettings();

    mk::SdlHostConfig config;
    config.width = settings.window.width;
    config.height = settings.window.height;
    config.fullscreen = settings.window.fullscreen;
    config.contentDir = findDir("content", MURKHOLD_CONTENT_DIR);
    config.assetDir = findDir("assets", MURKHOLD_ASSET_DIR);
    auto host = mk::SdlHost::create(config);
    if (!host) return 1;

    mk::Engine engine(*host);
    mk::loadClipLibrary(config.contentDir / "sounds.json");
    mk::registerGameScenes(engine);
    engine.loadSceneNow(options->scene);
    engine.run(options->frames);
    if (!options->screenshot.empty()) {
        if (!host->renderer().saveScreenshot(options->screenshot)) {
            mk::logError("could not save the screenshot to " + options->screenshot.string());
            return 1;
        }
        mk::logInfo("screenshot saved to " + options->screenshot.string());
    }
    return 0;
}
