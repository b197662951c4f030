#include "engine/text/LocalizationTable.h"
#include "engine/platform/ContentFile.h"
#include "engine/platform/Log.h"
#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace mk {
namespace {

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

// Reads one language file; logs and gives nothing when it is not a flat object of texts.
std::optional<LocalizationTable::Texts> readLanguageFile(const std::filesystem::path& file) {
    std::string content, error;
    if (!readContentFile(file, content, error)) {
        logError("localization: cannot read " + file.string() + ": it " + error + "; language skipped");
        return std::nullopt;
    }
    const nlohmann::json doc = nlohmann::json::parse(content, nullptr, false);
    if (doc.is_discarded()) {
        logError("localization: " + file.string() + " is not valid JSON (or not UTF-8); language skipped");
        return std::nullopt;
    }
    if (!doc.is_object()) {
        logError("localization: " + file.string() + " is not an object of key to text; language skipped");
        return std::nullopt;
    }
    LocalizationTable::Texts texts;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string()) {
            logError("localization: " + file.string() + ": the value of key " + key +
                     " is not a text; key skipped");
            continue;
        }
        texts.emplace(key, value.get<std::string>());
    }
    return texts;
}

} // namespace

int LocalizationTable::loadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
    }
    if (ec) {
        logError("localization: cannot read the folder " + folder.string() + ": " + ec.message());
        return 0;
    }
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& file : files) {
        auto texts = readLanguageFile(file);
        if (!texts) continue;
        setLanguage(file.stem().string(), std::move(*texts));
        ++loaded;
    }
    return loaded;
}

void LocalizationTable::setLanguage(const std::string& language, Texts texts) {
    languages_.insert_or_assign(language, std::move(texts));
}

std::vector<std::string> LocalizationTable::languages() const {
    std::vector<std::string> names;
    for (const auto& entry : languages_)
        names.push_back(entry.first);
    return names;
}

const LocalizationTable::Texts* LocalizationTable::texts(std::string_view language) const {
    const auto it = languages_.find(language);
    return it == languages_.end() ? nullptr : &it->second;
}

std::optional<std::string> LocalizationTable::lookup(std::string_view key) const {
    const Texts* current = texts(current_);
    if (!current) return std::nullopt;
    const auto it = current->find(key);
    if (it == current->end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> LocalizationTable::lookup(std::string_view key, std::string_view argument) const {
    auto text = lookup(key);
    if (!text) return std::nullopt;
    return formatArgument(*text, argument);
}

std::optional<std::string> LocalizationTable::lookup(std::string_view key, int argument) const {
    return lookup(key, std::string_view(std::to_string(argument)));
}

LocalizationTable& localization() {
    static LocalizationTable table;
    return table;
}

std::string languageForDevice(std::string_view isoCode) {
    // Only the language part counts: "zh-Hant", "zh_CN.UTF-8" and "ZH" are all Chinese.
    const std::size_t end = isoCode.find_first_of("-_.@");
    std::string primary(isoCode.substr(0, end));
    std::transform(primary.begin(), primary.end(), primary.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> byCode{{
        {"zh", "Chinese"},
        {"fr", "French"},
        {"de", "German"},
        {"ja", "Japanese"},
        {"ko", "Korean"},
        {"pl", "Polish"},
        {"pt", "Portuguese"},
        {"ru", "Russian"},
        {"es", "Spanish"},
        {"tr", "Turkish"},
    }};
    for (const auto& [code, language] : byCode)
        if (primary == code) return std::string(language);
    return "English";
}

bool isLanguageName(std::string_view language) {
    return std::find(kLanguageNames.begin(), kLanguageNames.end(), language) != kLanguageNames.end();
}

bool isAsianLanguage(std::string_view language) {
    return language == "Korean" || language == "Japanese" || language == "Chinese";
}

int asianFontSize(int baseFontSize) {
    // base × 1.5 = n / 2 with n = 3 × base: exact when n is even, else a half between two neighbours.
    const long long n = 3LL * baseFontSize;
    if (n % 2 == 0) return int(n / 2);
    const long long below = n >= 0 ? n / 2 : -((-n + 1) / 2);
    return int(below % 2 == 0 ? below : below + 1);
}

std::string replaceLineBreaks(std::string text) {
    if (text.find("<br>") == std::string::npos) return text;
    return replaceAll(text, "<br>", "\n");
}

std::string formatArgument(std::string_view text, std::string_view argument) {
    return replaceAll(text, "{0}", argument);
}

} // namespace mk
