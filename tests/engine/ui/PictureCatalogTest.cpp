#include "engine/ui/PictureCatalog.h"
#include "engine/platform/Log.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace mk;

TEST(PictureCatalogTest, KnowsTheListedPicturesAndReportsAnUnknownOneOnce) {
    auto file = std::filesystem::temp_directory_path() / "murkhold-art-test.json";
    std::ofstream(file) << R"({"pictures": {"Weapon/dagger": "game-icons:plain-dagger"}})";
    PictureCatalog catalog;
    ASSERT_TRUE(catalog.load(file));
    EXPECT_EQ(catalog.resolve("Weapon/dagger"), "Weapon/dagger");
    LogCapture log;
    EXPECT_EQ(catalog.resolve("Weapon/daggr"), "");
    EXPECT_EQ(catalog.resolve("Weapon/daggr"), "");
    EXPECT_EQ(log.lines().size(), 1u);
    std::filesystem::remove(file);
}

TEST(PictureCatalogTest, ABrokenListIsLoggedAndLeavesItEmpty) {
    auto file = std::filesystem::temp_directory_path() / "murkhold-art-bad.json";
    std::ofstream(file) << "{not json";
    PictureCatalog catalog;
    LogCapture log;
    EXPECT_FALSE(catalog.load(file));
    EXPECT_EQ(catalog.size(), 0u);
    EXPECT_TRUE(log.contains("picture list"));
    std::filesystem::remove(file);
}

TEST(PictureCatalogTest, TheGamesOwnListLoads) {
    PictureCatalog catalog;
    ASSERT_TRUE(catalog.load(std::filesystem::path(MURKHOLD_CONTENT_DIR) / "art.json"));
    EXPECT_TRUE(catalog.contains("Ui/skull"));
}
