/*
 * Keeps the list of earned identifiers by reading the whole file, adding to the list in memory and
 * replacing the file. Both public functions go through readFile, whose FileState decides what may
 * happen to the file next. Only recordAchievement changes anything on disk.
 */
#include "game/support/AchievementLog.h"
#include "engine/platform/Log.h"
#include "engine/store/SaveFile.h"
#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

namespace mk {
namespace {

// A file above 1,048,576 bytes is not parsed; it is treated as damaged.
constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

enum class FileState { Read, Damaged, Unreadable };

// The identifiers of the file (none for a missing file). A file whose content is not the log is
// Damaged; one that cannot be read now is Unreadable and must be left alone.
FileState readFile(const std::filesystem::path& file, std::vector<std::string>& earned) {
    earned.clear();
    std::string bytes, error;
    switch (readWholeFile(file, kMaxFileBytes, bytes, error)) {
    case FileReadResult::Missing:
        // A missing file is the normal state before the first achievement, so it counts as read,
        // with an empty list.
        return FileState::Read;
    case FileReadResult::Ok:
        break;
    case FileReadResult::Unreadable:
        logError("achievements: " + file.string() + " " + error + "; it is left as it is");
        return FileState::Unreadable;
    case FileReadResult::TooLarge:
    case FileReadResult::NotRegular:
        logError("achievements: " + file.string() + " " + error);
        return FileState::Damaged;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next test catches first.
    const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("earned") || !doc.at("earned").is_array()) {
        logError("achievements: " + file.string() + " is not of the form {\"earned\": [...]}");
        return FileState::Damaged;
    }
    // Entries that are not strings are skipped, and the next write drops them: ["a", 7, "b"] plus
    // "c" is stored as ["a", "b", "c"].
    for (const auto& item : doc.at("earned"))
        if (item.is_string()) earned.push_back(item.get<std::string>());
    return FileState::Read;
}

} // namespace

std::vector<std::string> readAchievements(const std::filesystem::path& folder) {
    std::vector<std::string> earned;
    if (readFile(folder / achievementsFileName, earned) != FileState::Read) earned.clear();
    return earned;
}

bool recordAchievement(const std::filesystem::path& folder, std::string_view identifier) {
    const std::filesystem::path file = folder / achievementsFileName;
    std::vector<std::string> earned;
    const FileState state = readFile(file, earned);
    // Going on with the empty list would replace a file that may still hold earlier achievements.
    if (state == FileState::Unreadable) {
        logError("achievements: " + std::string(identifier) + " not recorded");
        return false;
    }
    if (state == FileState::Damaged) {
        std::string error;
        // The file must be out of the way before the write below; if it cannot be moved, recording
        // stops and it stays in place.
        if (auto aside = moveFileAside(file, error)) {
            logWarning("achievements: the damaged file was kept as " + aside->filename().string());
        } else {
            logError("achievements: " + std::string(identifier) + " not recorded: " + error);
            return false;
        }
    }
    // False also stands for a failed write, so callers cannot tell a duplicate from a failure by
    // the result alone.
    if (std::find(earned.begin(), earned.end(), identifier) != earned.end()) return false;
    earned.emplace_back(identifier);
    std::error_code ec;
    // The error code is not examined; the write below reports its own failure.
    std::filesystem::create_directories(folder, ec);
    for (const auto& stale : removeStaleTemporaryFiles(file))
        logInfo("achievements: removed " + stale.string() + ", left by a write that was cut off");
    std::string error;
    if (!replaceFileAtomically(file, nlohmann::json{{"earned", earned}}.dump(2) + "\n", error)) {
        logError("achievements: " + std::string(identifier) + " not recorded: " + error);
        return false;
    }
    logInfo("achievement earned: " + std::string(identifier));
    return true;
}

} // namespace mk
