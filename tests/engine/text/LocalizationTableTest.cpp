/*
 * Checks how texts are found for the current language, from JSON files in a folder or from entries
 * set directly. Each file that loads becomes a language named after the file without its
 * extension, and lookup then answers from the current language alone, returning an empty optional
 * when it has no text. Bad input costs as little as possible: a broken file is skipped, a value
 * that isn't text loses only its key, and both are logged. The remaining tests cover the free
 * helpers that map a device locale to a language, size Asian fonts and turn line break marks into
 * newlines.
 */
#include "engine/text/LocalizationTable.h"
#include "engine/platform/Log.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A fresh folder of language files per test, removed afterwards.
class LocalizationFolder : public ::testing::Test {
  protected:
    // Process id and test name together keep parallel runs apart. Removing the folder first clears
    // what a run that crashed under the same id may have left.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder =
            fs::temp_directory_path() / ("murkhold-text-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // The stream is a temporary, closed at the end of the statement, so the content is on disk
    // before loadFolder runs. Binary mode keeps the bytes as given, which the invalid UTF-8 case
    // needs.
    void write(const std::string& name, const std::string& content) {
        std::ofstream(folder / name, std::ios::binary) << content;
    }
    fs::path folder;
};

TEST_F(LocalizationFolder, BrokenFilesAreLoggedAndTheOthersLoad) {
    write("English.json", R"({"Localization.level": "Floor", "Localization.boss": "Boss"})");
    write("German.json", R"({"Localization.level": "Ebene", "Localization.count": 3})");
    write("Broken.json", R"({"Localization.level": "Étage",)");
    write("NotAnObject.json", R"(["Floor"])");
    // The bytes ff and fe don't occur in valid UTF-8. This is an ordinary string literal because a
    // raw one would keep the escapes as plain characters.
    write("BadBytes.json", "{\"Localization.level\": \"\xff\xfe\"}");
    write("notes.txt", "not a language");

    mk::LocalizationTable table;
    mk::LogCapture log;
    EXPECT_EQ(table.loadFolder(folder), 2);

    EXPECT_EQ(table.languages(), (std::vector<std::string>{"English", "German"}));
    EXPECT_TRUE(log.contains("Broken.json"));
    EXPECT_TRUE(log.contains("NotAnObject.json"));
    EXPECT_TRUE(log.contains("BadBytes.json"));
    // A value that is not a text drops that key only.
    EXPECT_TRUE(log.contains("Localization.count"));
    table.setCurrentLanguage("German");
    EXPECT_EQ(table.lookup("Localization.level"), "Ebene");
    EXPECT_EQ(table.lookup("Localization.count"), std::nullopt);
}

// SetUp has created the parent folder, so only "absent" itself is missing. That must give 0 and a
// log entry, not an exception.
TEST_F(LocalizationFolder, MissingFolderIsLoggedAndLoadsNothing) {
    mk::LocalizationTable table;
    mk::LogCapture log;
    EXPECT_EQ(table.loadFolder(folder / "absent"), 0);
    EXPECT_TRUE(log.contains("absent"));
    EXPECT_TRUE(table.languages().empty());
}

TEST_F(LocalizationFolder, LooksUpUtf8TextsInTheCurrentLanguage) {
    write("English.json", R"({"Localization.languageName": "English"})");
    write("Japanese.json", R"({"Localization.languageName": "日本語"})");
    mk::LocalizationTable table;
    ASSERT_EQ(table.loadFolder(folder), 2);

    // No language has been chosen yet, so this relies on a new table starting in English. Loading
    // Japanese as well must not switch it.
    EXPECT_EQ(table.currentLanguage(), "English");
    EXPECT_EQ(table.lookup("Localization.languageName"), "English");
    table.setCurrentLanguage("Japanese");
    EXPECT_EQ(table.lookup("Localization.languageName"), "日本語");
}

TEST(LocalizationTable, MissingLanguageOrKeyFails) {
    mk::LocalizationTable table;
    table.setLanguage("English", {{"Localization.level", "Floor"}});

    EXPECT_EQ(table.lookup("Localization.absent"), std::nullopt);
    EXPECT_EQ(table.lookup("Localization.absent", 3), std::nullopt);
    // Choosing a language without texts is accepted, but lookups then fail. There is no fallback
    // to English, which does hold this key.
    table.setCurrentLanguage("Italian");
    EXPECT_EQ(table.lookup("Localization.level"), std::nullopt);
    EXPECT_EQ(table.lookup("Localization.level", "x"), std::nullopt);
}

// The argument may be a number or a text, and it replaces each {0}. A text without a placeholder
// ignores the argument, and a lookup without one returns {0} unchanged.
TEST(LocalizationTable, FormatsTheArgumentIntoEveryPlaceholder) {
    mk::LocalizationTable table;
    table.setLanguage("English",
                      {{"Localization.bite", "Bite: {0} ({0})"}, {"Localization.plain", "No number"}});

    EXPECT_EQ(table.lookup("Localization.bite", 3), "Bite: 3 (3)");
    EXPECT_EQ(table.lookup("Localization.bite", "-12"), "Bite: -12 (-12)");
    EXPECT_EQ(table.lookup("Localization.plain", 3), "No number");
    EXPECT_EQ(table.lookup("Localization.bite"), "Bite: {0} ({0})");
}

// The other tests work on tables of their own, so none of them changes the language of this shared
// one before it is checked.
TEST(LocalizationTable, TheSharedTableStartsInEnglish) {
    EXPECT_EQ(mk::localization().currentLanguage(), "English");
}

// Only the part before the first "-" or "_" decides, whatever its case, and it must match as a
// whole: "DE" is German, but "zhx" is not Chinese. Region and script are ignored, and a language
// not in the list gives English.
TEST(LanguageForDevice, MapsTheLanguagePartOfTheLocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"zh", "Chinese"},          {"zh-Hans", "Chinese"},
        {"zh-Hant", "Chinese"},     {"zh_CN.UTF-8", "Chinese"},
        {"zh_TW", "Chinese"},       {"fr", "French"},
        {"fr-CA", "French"},        {"de_DE", "German"},
        {"ja", "Japanese"},         {"ko-KR", "Korean"},
        {"pl", "Polish"},           {"pt-BR", "Portuguese"},
        {"pt_PT", "Portuguese"},    {"ru", "Russian"},
        {"es-419", "Spanish"},      {"tr", "Turkish"},
        {"DE", "German"},           {"it", "English"},
        {"it_IT.UTF-8", "English"}, {"en-US", "English"},
        {"C", "English"},           {"", "English"},
        {"zhx", "English"},         {"nl", "English"},
    };
    for (const auto& [code, language] : cases)
        EXPECT_EQ(mk::languageForDevice(code), language) << code;
}

// Names are compared exactly, so "korean" in lower case doesn't count.
TEST(AsianFont, OnlyKoreanJapaneseAndChinese) {
    for (const char* asian : {"Korean", "Japanese", "Chinese"})
        EXPECT_TRUE(mk::isAsianLanguage(asian)) << asian;
    for (const char* other : {"English", "Russian", "Turkish", "Polish", "korean", ""})
        EXPECT_FALSE(mk::isAsianLanguage(other)) << other;
}

// One and a half times the base, with halves going to the even neighbour: 15 gives 22.5 and so 22,
// 17 gives 25.5 and so 26, and -3 gives -4.5 and so -4. Adding a half and cutting off would turn
// 15 into 23.
TEST(AsianFont, SizeIsHalfAgainRoundedToEven) {
    const std::pair<int, int> cases[] = {{20, 30}, {15, 22}, {17, 26}, {16, 24}, {21, 32},
                                         {1, 2},   {3, 4},   {5, 8},   {0, 0},   {-3, -4}};
    for (const auto& [base, size] : cases)
        EXPECT_EQ(mk::asianFontSize(base), size) << base;
}

// Two marks in a row give two newlines, so empty lines survive, and an unfinished "<br" stays as
// it is.
TEST(TextHelpers, LineBreakMarksBecomeBreaks) {
    EXPECT_EQ(mk::replaceLineBreaks("one<br>two<br><br>three"), "one\ntwo\n\nthree");
    EXPECT_EQ(mk::replaceLineBreaks("<br"), "<br");
    EXPECT_EQ(mk::replaceLineBreaks(""), "");
}

} // namespace
