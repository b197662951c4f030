#pragma once
// Texts by language name and key, read from one JSON file per language, with the one current
// language that every lookup in the process uses.
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

class LocalizationTable {
  public:
    using Texts = std::map<std::string, std::string, std::less<>>;

    // Reads every <Language>.json of the folder (a flat object of key to text). A file that cannot
    // be read is logged and skipped; the others still load. Returns how many languages were loaded.
    int loadFolder(const std::filesystem::path& folder);
    // Adds or replaces one language's texts; tests and tools build small tables with it.
    void setLanguage(const std::string& language, Texts texts);

    bool hasLanguage(std::string_view language) const {
        return languages_.find(language) != languages_.end();
    }
    std::vector<std::string> languages() const;
    // The texts of one language, or null when the table does not hold it.
    const Texts* texts(std::string_view language) const;

    void setCurrentLanguage(std::string language) { current_ = std::move(language); }
    const std::string& currentLanguage() const { return current_; }

    // The key's text in the current language; empty when the language or the key is missing.
    std::optional<std::string> lookup(std::string_view key) const;
    // As lookup, with every "{0}" of the text replaced by the argument.
    std::optional<std::string> lookup(std::string_view key, std::string_view argument) const;
    std::optional<std::string> lookup(std::string_view key, int argument) const;

  private:
    std::map<std::string, Texts, std::less<>> languages_;
    std::string current_ = "English";
};

// The table the whole process shares.
LocalizationTable& localization();

// The languages texts are offered in, by the names the table is asked for, in the settings' order.
inline constexpr std::array<std::string_view, 11> kLanguageNames{
    "English", "Chinese", "Russian",  "Spanish", "Portuguese", "French",
    "German",  "Turkish", "Japanese", "Korean",  "Polish"};
bool isLanguageName(std::string_view language);

// The table's language name for a device locale ("de", "zh-Hant", "pt_BR.UTF-8"); English for any
// language without its own texts.
std::string languageForDevice(std::string_view isoCode);

// Korean, Japanese and Chinese draw with the Asian font.
bool isAsianLanguage(std::string_view language);

// The Asian font's size for an authored size: half as large again, halves to the even neighbour.
int asianFontSize(int baseFontSize);

// Texts mark line breaks with "<br>"; plain text elements show them as real breaks.
std::string replaceLineBreaks(std::string text);

// Every "{0}" of the text replaced by the argument.
std::string formatArgument(std::string_view text, std::string_view argument);

} // namespace mk
