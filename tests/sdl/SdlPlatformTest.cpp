// The SDL host keeps saves and achievements in the folder the program hands it (the settings may
// move it away from the platform's own), and creates that folder when it is missing.
#include "backends/sdl/SdlHost.h"
#include "engine/store/StoreTestSupport.h"
#include <cstdlib>
#include <gtest/gtest.h>

namespace mk {
namespace {

TEST(SdlPlatform, TheDataFolderIsTheOneTheProgramGives) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("SDL_RENDER_DRIVER", "software", 0);
    ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    test::TempFolder folder;
    SdlHostConfig config;
    config.contentDir = MURKHOLD_CONTENT_DIR;
    config.assetDir = MURKHOLD_ASSET_DIR;
    config.dataDir = folder.path() / "moved";
    auto host = SdlHost::create(config);
    if (!host) GTEST_SKIP() << "the SDL host cannot open a window here; see the log above";
    EXPECT_EQ(host->platform().dataDir(), config.dataDir);
    EXPECT_TRUE(std::filesystem::is_directory(config.dataDir));
}

} // namespace
} // namespace mk
