/*
 * Writes small JSON lists to the temporary folder, loads them into a catalog and checks which
 * names it knows, refuses or reports. A log capture counts the messages, so where it is created
 * decides which calls are counted. One test loads the game's real list instead.
 */
#include "engine/ui/PictureCatalog.h"
#include "engine/platform/Log.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace mk;

TEST(PictureCatalogTest, KnowsTheListedPicturesAndReportsAnUnknownOneOnce) {
    auto file = std::filesystem::temp_directory_path() / "murkhold-art-test.json";
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before load() reads it.
    std::ofstream(file) << R"({"pictures": {"Weapon/dagger": "game-icons:plain-dagger"}})";
    PictureCatalog catalog;
    ASSERT_TRUE(catalog.load(file));
    EXPECT_EQ(catalog.resolve("Weapon/dagger"), "Weapon/dagger");
    // Created after loading, so it holds only what resolve() reports: two failed lookups of the
    // same name make one line.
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
    // Here the capture must come before load(), since the message is written while loading.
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

// Names from the list end up as paths under the picture folder: only plain "Folder/name" ones are kept.
TEST(PictureCatalogTest, OnlyPlainPictureNamesAreListed) {
    const std::vector<std::pair<std::string, bool>> names = {
        {"Weapon/dagger", true},
        {"Enemies/Жук", true},
        {"Flags/gb", true},
        {"Ui/a/b", true},
        {"dagger", false},
        {"/etc/passwd", false},
        {"Weapon/../../etc/passwd", false},
        {"../Weapon/dagger", false},
        {"Weapon/..", false},
        {"Weapon/./dagger", false},
        {"Weapon//dagger", false},
        {"Weapon/", false},
        {"Weapon\\dagger/x", false},
        {"Weapon/dag\nger", false},
        {"", false},
    };
    nlohmann::json pictures = nlohmann::json::object();
    for (const auto& [name, plain] : names) {
        EXPECT_EQ(PictureCatalog::isPictureName(name), plain) << name;
        // The value is the same for all, so only the name can decide whether an entry is kept.
        pictures[name] = "game-icons:plain-dagger";
    }
    auto file = std::filesystem::temp_directory_path() / "murkhold-art-names.json";
    std::ofstream(file) << nlohmann::json{{"pictures", pictures}}.dump();
    PictureCatalog catalog;
    LogCapture log;
    // Bad names do not make the load fail; they are left out one by one and the rest stays usable.
    ASSERT_TRUE(catalog.load(file));
    for (const auto& [name, plain] : names)
        EXPECT_EQ(catalog.contains(name), plain) << name;
    // One line for each of the eleven names marked false above; change this number when the table
    // changes.
    EXPECT_EQ(log.lines().size(), 11u);
    EXPECT_TRUE(log.contains("names \"Weapon/../../etc/passwd\", which is no picture name"));
    std::filesystem::remove(file);
}
