// The SDL host draws only pictures the content's picture list holds: any other name (from a save, a
// typo) is never looked for on disk and draws as a plain frame.
#include "backends/sdl/PictureCache.h"
#include "engine/platform/Log.h"
#include "engine/store/StoreTestSupport.h"
#include "engine/ui/PictureCatalog.h"
#include <SDL.h>
#include <gtest/gtest.h>

namespace mk::sdl {
namespace {
namespace fs = std::filesystem;

constexpr const char* svg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"><rect width="8" height="8" fill="#fff"/></svg>)";

TEST(PictureCache, OnlyListedPicturesAreLoaded) {
    test::TempFolder folder;
    const fs::path assets = folder.path() / "assets";
    fs::create_directories(assets / "Weapon");
    test::writeBytes(assets / "Weapon" / "dagger.svg", svg);
    test::writeBytes(assets / "Weapon" / "unlisted.svg", svg);
    test::writeBytes(folder.path() / "outside.svg", svg); // reachable by ".." from the picture folder
    test::writeBytes(folder.path() / "art.json",
                     R"({"pictures": {"Weapon/dagger": "game-icons:plain-dagger"}})");
    ASSERT_TRUE(PictureCatalog::shared().load(folder.path() / "art.json"));

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        PictureCache cache(renderer, assets);
        LogCapture log;
        EXPECT_NE(cache.get("Weapon/dagger", 32, 1), nullptr);
        for (const char* name : {"Weapon/unlisted", "../outside", "Weapon/../../outside"}) {
            EXPECT_EQ(cache.get(name, 32, 1), nullptr) << name;
            EXPECT_EQ(cache.get(name, 32, 2), nullptr) << name;
            EXPECT_TRUE(
                log.contains("picture \"" + std::string(name) + "\" is not in the content's picture list"))
                << name;
        }
        EXPECT_EQ(log.lines().size(), 3u); // once per name
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

} // namespace
} // namespace mk::sdl
