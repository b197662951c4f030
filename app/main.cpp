// Murkhold: settings, the SDL host, the scenes and the main loop.
#include "app/Options.h"
#include "backends/sdl/SdlHost.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SupportObjects.h"
#include "game/support/ProgramSettings.h"
#include <cstdio>
#include <filesystem>
#include <thread>

namespace {
namespace fs = std::filesystem;

// Exit codes beyond 0 (played), 1 (could not start) and 2 (bad command line).
constexpr int exitAlreadyRunning = 3;

// The folder of the program's own files (content/, assets/), found beside the program. The build tree
// is laid out the same way, so no other place is ever read.
fs::path besideTheProgram(const char* name) {
    std::error_code ec;
    const fs::path here = fs::read_symlink("/proc/self/exe", ec).parent_path();
    return (ec ? fs::current_path(ec) : here) / name;
}

bool isFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Takes the save's folder for this process; false when another running copy has it.
bool ownDataFolder(mk::DataFolderLock& lock, const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::string message;
    switch (lock.acquire(folder, message)) {
    case mk::DataFolderLock::Outcome::Acquired:
        return true;
    case mk::DataFolderLock::Outcome::HeldByAnother:
        mk::logError("Murkhold is already running with the data folder " + folder.string() +
                     (message.empty() ? "" : " (" + message + ")") +
                     "; close it first. This copy exits without touching the save");
        return false;
    case mk::DataFolderLock::Outcome::Failed:
        mk::logWarning("cannot make sure no other copy of the game uses the data folder (" + message +
                       "); going on");
        return true;
    }
    return true;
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
    config.contentDir = besideTheProgram("content");
    config.assetDir = besideTheProgram("assets");
    config.dataDir = settings.resolvedDataFolder(); // the save's folder holds the achievements too
    if (!isFolder(config.contentDir)) {
        mk::logError("the game's content folder is missing: it belongs at " + config.contentDir.string() +
                     ", beside the program");
        return 1;
    }
    if (!isFolder(config.assetDir))
        mk::logError("the game's picture folder is missing: it belongs at " + config.assetDir.string() +
                     ", beside the program; cards and icons are drawn as plain frames");

    mk::DataFolderLock dataFolderLock;
    if (!ownDataFolder(dataFolderLock, settings.resolvedDataFolder())) return exitAlreadyRunning;

    config.width = settings.window.width;
    config.height = settings.window.height;
    config.fullscreen = settings.window.fullscreen;
    // Most of the start is the GL driver loading as the window opens; the texts, the picture list
    // and the sounds are read meanwhile. Nothing else touches them until the reading is done.
    std::thread reading([&config] { mk::loadSharedContent(config.contentDir); });
    auto host = mk::SdlHost::create(config);
    reading.join();
    if (!host) return 1;

    mk::Engine engine(*host);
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
