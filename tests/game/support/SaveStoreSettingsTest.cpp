#include "engine/platform/Host.h"
#include "engine/platform/Log.h"
#include "engine/store/SaveFile.h"
#include "engine/store/StoreTestSupport.h"
#include "game/support/ProgramSettings.h"
#include <gtest/gtest.h>

namespace mk {
namespace {
namespace fs = std::filesystem;

class ProgramSettingsTest : public ::testing::Test {
  protected:
    void writeSettings(const std::string& text) { test::writeBytes(folder.path() / "settings.json", text); }
    test::TempFolder folder;
    LogCapture log;
};

TEST_F(ProgramSettingsTest, MissingFileGivesTheDefaultsQuietly) {
    const ProgramSettings s = loadProgramSettings(folder.path());
    EXPECT_EQ(s.scrambleKey, "Gloomwarden");
    EXPECT_EQ(s.scrambleKey.size(), 11u);
    EXPECT_EQ(s.storePageUrl, "https://store.example/murkhold");
    EXPECT_TRUE(s.dataFolder.empty());
    EXPECT_EQ(s.resolvedDataFolder(), defaultDataDir());
    EXPECT_EQ(s.window.width, 1280);
    EXPECT_EQ(s.window.height, 720);
    EXPECT_FALSE(s.window.fullscreen);
    EXPECT_FALSE(s.showFrameRate);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ProgramSettingsTest, GivenMembersOverrideAndMissingOnesKeepTheirDefaults) {
    writeSettings(R"({"storePageUrl":"https://example.org/game","window":{"height":1080,"fullscreen":true},)"
                  R"("showFrameRate":true,"dataFolder":"saves"})");
    const ProgramSettings s = loadProgramSettings(folder.path());
    EXPECT_EQ(s.scrambleKey, "Gloomwarden");
    EXPECT_EQ(s.storePageUrl, "https://example.org/game");
    EXPECT_EQ(s.window.width, 1280);
    EXPECT_EQ(s.window.height, 1080);
    EXPECT_TRUE(s.window.fullscreen);
    EXPECT_TRUE(s.showFrameRate);
    EXPECT_EQ(s.resolvedDataFolder(), folder.path() / "saves"); // relative to the settings file
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ProgramSettingsTest, BadFilesGiveTheDefaultsWithALogLine) {
    for (const std::string text : {"", "{not json", "[1,2]", "\"text\""}) {
        log.clear();
        writeSettings(text);
        const ProgramSettings s = loadProgramSettings(folder.path());
        EXPECT_EQ(s.scrambleKey, "Gloomwarden") << text;
        EXPECT_EQ(s.window.width, 1280) << text;
        EXPECT_TRUE(log.contains("using the defaults")) << text;
    }
}

TEST_F(ProgramSettingsTest, BadMembersKeepTheirDefaultsAndTheRestApplies) {
    writeSettings(
        R"({"scrambleKey":"","storePageUrl":5,"window":{"width":-3,"height":"tall","fullscreen":1},)"
        R"("showFrameRate":true,"colour":"red"})");
    const ProgramSettings s = loadProgramSettings(folder.path());
    EXPECT_EQ(s.scrambleKey, "Gloomwarden");
    EXPECT_EQ(s.storePageUrl, "https://store.example/murkhold");
    EXPECT_EQ(s.window.width, 1280);
    EXPECT_EQ(s.window.height, 720);
    EXPECT_FALSE(s.window.fullscreen);
    EXPECT_TRUE(s.showFrameRate);
    for (const char* name :
         {"\"scrambleKey\"", "\"storePageUrl\"", "\"width\"", "\"height\"", "\"fullscreen\"", "\"colour\""})
        EXPECT_TRUE(log.contains(name)) << name;
}

TEST_F(ProgramSettingsTest, AbsoluteDataFolderIsTakenAsGiven) {
    writeSettings(R"({"dataFolder":"/srv/murkhold"})");
    EXPECT_EQ(loadProgramSettings(folder.path()).resolvedDataFolder(), fs::path("/srv/murkhold"));
}

} // namespace
} // namespace mk
