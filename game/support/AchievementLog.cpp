#include "game/support/AchievementLog.h"
#include "engine/platform/Log.h"
#include "engine/store/SaveFile.h"
#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

namespace mk {
namespace {

constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

// The identifiers of the file; nothing when the file exists but cannot be read as the log.
std::optional<std::vector<std::string>> readFile(const std::filesystem::path& file) {
    std::string bytes, error;
    switch (readWholeFile(file, kMaxFileBytes, bytes, error)) {
    case FileReadResult::Missing:
        return std::vector<std::string>{};
    case FileReadResult::Ok:
        break;
    default:
        logError("achievements: cannot read " + file.string() + ": " + error);
        return std::nullopt;
    }
    const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("earned") || !doc.at("earned").is_array()) {
        logError("achievements: " + file.string() + " is not of the form {\"earned\": [...]}");
        return std::nullopt;
    }
    std::vector<std::string> earned;
    for (const auto& item : doc.at("earned"))
        if (item.is_string()) earned.push_back(item.get<std::string>());
    return earned;
}

} // namespace

std::vector<std::string> readAchievements(const std::filesystem::path& folder) {
    return readFile(folder / achievementsFileName).value_or(std::vector<std::string>{});
}

bool recordAchievement(const std::filesystem::path& folder, std::string_view identifier) {
    const std::filesystem::path file = folder / achievementsFileName;
    auto earned = readFile(file);
    if (!earned) {
        std::string error;
        if (auto aside = moveFileAside(file, error)) {
            logWarning("achievements: the unreadable file was kept as " + aside->filename().string());
            earned.emplace();
        } else {
            logError("achievements: " + std::string(identifier) + " not recorded: " + error);
            return false;
        }
    }
    if (std::find(earned->begin(), earned->end(), identifier) != earned->end()) return false;
    earned->emplace_back(identifier);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string error;
    if (!replaceFileAtomically(file, nlohmann::json{{"earned", *earned}}.dump(2) + "\n", error)) {
        logError("achievements: " + std::string(identifier) + " not recorded: " + error);
        return false;
    }
    logInfo("achievement earned: " + std::string(identifier));
    return true;
}

} // namespace mk
