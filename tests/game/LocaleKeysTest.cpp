// Every text key that the code or the content names must be in all eleven language files, and the
// files must agree with each other, so that no player ever sees a bare key.
#include "engine/platform/Log.h"
#include "engine/text/LocalizationTable.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kLanguages = {"English",    "Chinese", "Russian", "Spanish",
                                             "Portuguese", "French",  "German",  "Turkish",
                                             "Japanese",   "Korean",  "Polish"};
constexpr std::string_view kKeyStart = "Localization.";

const fs::path kContentDir = MURKHOLD_CONTENT_DIR;
const fs::path kSourceRoot = kContentDir.parent_path();

// A key ending like this is only the front of a key; the rest is a name added at run time.
bool isPrefix(std::string_view key) {
    return key.back() == '.' || key.back() == '_' || key.back() == '-';
}

struct FoundKeys {
    std::map<std::string, std::string> keys;     // key -> first file naming it
    std::map<std::string, std::string> prefixes; // key front -> first file naming it
    void add(std::string key, const std::string& where, bool joined) {
        auto& into = joined || isPrefix(key) ? prefixes : keys;
        into.emplace(std::move(key), where);
    }
};

// The string literals of C++ source that begin with the key start. A literal directly followed by
// '+' is the front of a key built at run time.
void scanSource(std::string_view text, const std::string& where, FoundKeys& found) {
    const std::string opening = "\"" + std::string(kKeyStart);
    for (std::size_t pos = text.find(opening); pos != std::string_view::npos;
         pos = text.find(opening, pos + 1)) {
        const std::size_t begin = pos + 1;
        const std::size_t end = text.find_first_of("\"\\\n", begin);
        if (end == std::string_view::npos || text[end] != '"') continue; // escapes never occur in keys
        std::size_t next = end + 1;
        while (next < text.size() && (text[next] == ' ' || text[next] == '\t' || text[next] == '\n'))
            ++next;
        const bool joined = next < text.size() && text[next] == '+';
        found.add(std::string(text.substr(begin, end - begin)), where, joined);
        pos = end;
    }
}

// Every string of a JSON document (values and member names) that begins with the key start.
void scanJson(const nlohmann::json& node, const std::string& where, FoundKeys& found) {
    auto consider = [&](const std::string& s) {
        if (s.starts_with(kKeyStart)) found.add(s, where, false);
    };
    if (node.is_string()) consider(node.get<std::string>());
    if (node.is_object())
        for (const auto& [name, value] : node.items()) {
            consider(name);
            scanJson(value, where, found);
        }
    if (node.is_array())
        for (const auto& value : node)
            scanJson(value, where, found);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool isSourceFile(const fs::path& path) {
    static const std::set<std::string> extensions = {".cpp", ".h", ".hpp", ".cc", ".inl", ".ipp"};
    return extensions.contains(path.extension().string());
}

FoundKeys scanProject() {
    FoundKeys found;
    for (const char* area : {"engine", "game", "app"}) {
        const fs::path dir = kSourceRoot / area;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && isSourceFile(entry.path()))
                scanSource(readFile(entry.path()), fs::relative(entry.path(), kSourceRoot).string(), found);
    }
    const fs::path localeDir = kContentDir / "locale";
    for (auto it = fs::recursive_directory_iterator(kContentDir); it != fs::recursive_directory_iterator();
         ++it) {
        if (it->is_directory() && it->path() == localeDir) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        const std::string where = fs::relative(it->path(), kSourceRoot).string();
        const auto doc = nlohmann::json::parse(readFile(it->path()), nullptr, false);
        if (doc.is_discarded()) {
            ADD_FAILURE() << where << " is not valid JSON, so its text keys cannot be checked";
            continue;
        }
        scanJson(doc, where, found);
    }
    return found;
}

// The eleven language files, read through the engine's own table; a file it cannot read fails here.
class LocaleFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        mk::LogCapture log;
        table.loadFolder(kContentDir / "locale");
        loadLog = log.lines();
    }
    static const mk::LocalizationTable::Texts& texts(const std::string& language) {
        static const mk::LocalizationTable::Texts none;
        const auto* t = table.texts(language);
        return t ? *t : none;
    }
    // The eleven that loaded; a missing or unreadable one is reported once, by the load test.
    static std::vector<std::string> loadedLanguages() {
        std::vector<std::string> loaded;
        for (const auto& language : kLanguages)
            if (table.hasLanguage(language)) loaded.push_back(language);
        return loaded;
    }
    static inline mk::LocalizationTable table;
    static inline std::vector<std::string> loadLog;
};

TEST(LocaleKeyScanner, TellsKeysFromKeyFronts) {
    FoundKeys found;
    scanSource(R"(show(lookup("Localization.level"));
                  auto name = "Localization." + cardName;
                  auto desc = std::string("Localization.desc_") + n;
                  auto joined = "Localization.hero"
                      + std::to_string(h);
                  const char* escaped = "Localization.a\"b";
                  const char* other = "Level";)",
               "sample.cpp", found);
    EXPECT_EQ(found.keys, (std::map<std::string, std::string>{{"Localization.level", "sample.cpp"}}));
    std::set<std::string> fronts;
    for (const auto& entry : found.prefixes)
        fronts.insert(entry.first);
    EXPECT_EQ(fronts, (std::set<std::string>{"Localization.", "Localization.desc_", "Localization.hero"}));

    FoundKeys fromJson;
    scanJson(nlohmann::json::parse(R"({"cards": [{"name": "Localization.card_rat", "hp": 3,
                                       "tags": ["Localization.tag_beast", "rat"]}]})"),
             "cards.json", fromJson);
    EXPECT_EQ(fromJson.keys.size(), 2u);
    EXPECT_TRUE(fromJson.keys.contains("Localization.card_rat"));
    EXPECT_TRUE(fromJson.keys.contains("Localization.tag_beast"));
}

TEST_F(LocaleFiles, AllElevenLoadWithoutComplaint) {
    for (const auto& line : loadLog)
        ADD_FAILURE() << line;
    for (const auto& language : kLanguages)
        EXPECT_TRUE(table.hasLanguage(language)) << language << ".json";
}

TEST_F(LocaleFiles, EveryFileHasTheSameKeysWithRealTexts) {
    const auto& english = texts("English");
    ASSERT_FALSE(english.empty());
    for (const auto& language : loadedLanguages()) {
        const auto& own = texts(language);
        std::string lacks, extra, empty;
        for (const auto& [key, text] : english)
            if (!own.contains(key)) lacks += " " + key;
        for (const auto& [key, text] : own) {
            if (!english.contains(key)) extra += " " + key;
            if (text.find_first_not_of(" \t\r\n") == std::string::npos) empty += " " + key;
        }
        EXPECT_EQ(lacks, "") << language << ".json lacks these keys";
        EXPECT_EQ(extra, "") << language << ".json has these keys that English.json has not";
        EXPECT_EQ(empty, "") << language << ".json has empty texts for these keys";
    }
}

TEST_F(LocaleFiles, PlaceholdersMatchEnglish) {
    for (const auto& [key, englishText] : texts("English")) {
        const bool takesArgument = englishText.find("{0}") != std::string::npos;
        for (const auto& language : loadedLanguages()) {
            const auto& own = texts(language);
            const auto it = own.find(key);
            if (it == own.end()) continue; // reported by the key-set test
            const bool has = it->second.find("{0}") != std::string::npos;
            EXPECT_EQ(has, takesArgument) << language << ".json, " << key << ": \"{0}\" "
                                          << (takesArgument ? "missing" : "where English has none");
        }
    }
}

TEST_F(LocaleFiles, ChineseAndJapaneseWriteTheirOwnPunctuation) {
    // Full-width marks ("。", "、", "，", "：", "！", "？", "（）"); a Latin one reads as a typo there.
    // A point between digits is a decimal point ("×1.5").
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (const char* language : {"Chinese", "Japanese"})
        for (const auto& [key, text] : texts(language))
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (std::string_view(".,:;!?()").find(text[i]) == std::string_view::npos) continue;
                if (text[i] == '.' && i > 0 && i + 1 < text.size() && digit(text[i - 1]) &&
                    digit(text[i + 1]))
                    continue;
                ADD_FAILURE() << language << ".json, " << key << ": Latin '" << text[i] << "' in \"" << text
                              << "\"";
            }
}

TEST_F(LocaleFiles, EveryKeyTheCodeAndContentNameIsInAllEleven) {
    ASSERT_TRUE(fs::is_directory(kSourceRoot / "engine")) << kSourceRoot;
    const FoundKeys found = scanProject();
    for (const auto& [key, where] : found.keys) {
        std::string missingFrom;
        for (const auto& language : loadedLanguages())
            if (!texts(language).contains(key)) missingFrom += " " + language;
        EXPECT_EQ(missingFrom, "") << key << " (named in " << where << ") is missing from these languages";
    }

    // A key front used to build keys at run time must at least begin some key; the full keys it
    // builds are listed by the content that holds the names, and checked above.
    const auto& english = texts("English");
    for (const auto& [front, where] : found.prefixes) {
        const auto it = english.lower_bound(front);
        const bool begins = it != english.end() && it->first.starts_with(front);
        EXPECT_TRUE(begins) << "no key begins with " << front << " (named in " << where << ")";
    }
}

} // namespace
