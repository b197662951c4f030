/*
 * Checks how the program settings are read from settings.json in a given folder. A fixture writes
 * the file into a temporary folder and captures the log, then loadProgramSettings returns a
 * complete set of settings whatever it finds. A missing file is silent, an unusable file gives the
 * defaults with a logged reason, and a bad member costs only that member. The data folder is
 * resolved in a second step, by resolvedDataFolder().
 */
#include "engine/platform/Host.h"
#include "engine/platform/Log.h"
#include "engine/store/SaveFile.h"
#include "engine/store/StoreTestSupport.h"
#include "game/support/ProgramSettings.h"
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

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
    // An empty dataFolder stands for the platform's default data folder, which is looked up on
    // resolving.
    EXPECT_EQ(s.resolvedDataFolder(), defaultDataDir());
    EXPECT_EQ(s.window.width, 1280);
    EXPECT_EQ(s.window.height, 720);
    EXPECT_FALSE(s.window.fullscreen);
    EXPECT_FALSE(s.showFrameRate);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ProgramSettingsTest, GivenMembersOverrideAndMissingOnesKeepTheirDefaults) {
    // The window object gives height but no width, so nested members are merged one by one: 1280
    // stays while 720 becomes 1080.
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

TEST_F(ProgramSettingsTest, BadFilesGiveTheDefaultsWithALogLineSayingWhatIsWrong) {
    // The texts fail at different stages: parsing, the range of a number (1e999 does not fit a
    // double), the type of the top level, and size. The last is valid JSON after 70 * 1024 = 71680
    // spaces, so only the limit of 65536 bytes can reject it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "is not valid JSON"},
        {"{not json", "is not valid JSON"},
        {R"({"window":{"width":1280)", "is not valid JSON"},
        {R"({"window":{"width":1e999}})", "number overflow"},
        {"[1,2]", "holds a JSON array where an object {...} of settings belongs"},
        {"\"text\"", "holds a JSON string where an object"},
        {"12", "holds a JSON number where an object"},
        {std::string(70 * 1024, ' ') + "{}",
         "over the limit of 65536 bytes, more than a settings file can be"},
    };
    for (const auto& [text, says] : cases) {
        // Cleared for each case, so that the count of one below means one line for this file
        // alone.
        log.clear();
        writeSettings(text);
        const ProgramSettings s = loadProgramSettings(folder.path());
        EXPECT_EQ(s.scrambleKey, "Gloomwarden") << says;
        EXPECT_EQ(s.window.width, 1280) << says;
        ASSERT_EQ(log.lines().size(), 1u) << says;
        EXPECT_NE(log.lines()[0].find(says), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("using the defaults"), std::string::npos) << log.lines()[0];
        // The message has to speak of the settings, or a player would look for the trouble in the
        // saved game.
        EXPECT_EQ(log.lines()[0].find("save file"), std::string::npos) << log.lines()[0];
    }
}

// A FIFO or a device named settings.json once hung the start for good.
TEST_F(ProgramSettingsTest, SomethingOtherThanAFileIsNotWaitedFor) {
    const fs::path file = folder.path() / "settings.json";
    // Opening a FIFO for reading blocks until a writer comes, and /dev/zero never reaches an end,
    // so a plain read would not return for either. A failed ASSERT_EQ in the lambda leaves only
    // the lambda, and the load below still runs.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"is a FIFO (named pipe), not a file", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
        {"is a character device, not a file", [&] { fs::create_symlink("/dev/zero", file); }},
        {"is a folder, not a file", [&] { fs::create_directory(file); }},
    };
    for (const auto& [says, make] : cases) {
        // Makes room for the next kind. On the first pass there is nothing to remove, which is no
        // error, and for the symlink only the link goes, not the device.
        fs::remove(file);
        make();
        log.clear();
        const ProgramSettings s = loadProgramSettings(folder.path());
        EXPECT_EQ(s.window.width, 1280) << says;
        EXPECT_TRUE(log.contains(says)) << says;
        EXPECT_TRUE(log.contains("using the defaults")) << says;
    }
}

TEST_F(ProgramSettingsTest, BadMembersKeepTheirDefaultsAndTheRestApplies) {
    // Covers an empty string, wrong types, a negative size and an unknown name. A 1 is not taken
    // for true. The valid showFrameRate comes after the bad members, so it shows that reading goes
    // on past them.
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
    // The names are searched with their quotes, so that a word in the running text of a message
    // does not count as a report.
    for (const char* name :
         {"\"scrambleKey\"", "\"storePageUrl\"", "\"width\"", "\"height\"", "\"fullscreen\"", "\"colour\""})
        EXPECT_TRUE(log.contains(name)) << name;
}

TEST_F(ProgramSettingsTest, AbsoluteDataFolderIsTakenAsGiven) {
    writeSettings(R"({"dataFolder":"/srv/murkhold"})");
    // An absolute path is not joined to the settings folder, unlike the relative "saves" above.
    EXPECT_EQ(loadProgramSettings(folder.path()).resolvedDataFolder(), fs::path("/srv/murkhold"));
}

} // namespace
} // namespace mk
