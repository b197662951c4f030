/*
 * Reads a small JSON file into a ProgramSettings that starts with the defaults and is overwritten
 * member by member. loadProgramSettings finds and reads the file, and parseProgramSettings checks
 * its text. Trouble with the whole file gives the defaults and an error in the log, while a bad
 * member costs only that member and a warning. Neither function touches the shared settings; they
 * return a new object.
 */
#include "game/support/ProgramSettings.h"
#include "engine/platform/Host.h"
#include "engine/platform/Log.h"
#include "engine/store/SaveFile.h"
#include <nlohmann/json.hpp>

namespace mk {
namespace {

using nlohmann::json;
constexpr std::uintmax_t maxSettingsBytes = 64 * 1024; // a settings file is a few lines
constexpr int maxWindowSide = 16384;

void warnMember(std::string_view name, std::string_view expected) {
    logWarning("Program settings: \"" + std::string(name) + "\" should be " + std::string(expected) +
               "; the default is kept");
}

// An absent member is no error and gets no warning. The target is written only after the checks,
// so it otherwise keeps the default it came with.
void readString(const json& object, const char* name, std::string& into, bool allowEmpty) {
    const auto it = object.find(name);
    if (it == object.end()) return;
    // The type is tested first because get_ref throws when the value is not a string.
    if (!it->is_string() || (!allowEmpty && it->get_ref<const std::string&>().empty()))
        return warnMember(name, allowEmpty ? "a string" : "a non-empty string");
    into = it->get<std::string>();
}

void readBool(const json& object, const char* name, bool& into) {
    const auto it = object.find(name);
    if (it == object.end()) return;
    // Only a JSON boolean will do; 1 or "true" in quotes is refused.
    if (!it->is_boolean()) return warnMember(name, "true or false");
    into = it->get<bool>();
}

void readSide(const json& object, const char* name, int& into) {
    const auto it = object.find(name);
    if (it == object.end()) return;
    // 800.0 is refused because JSON reads it as a floating-point number. The range is checked in
    // 64 bits, before the value is narrowed to int.
    if (!it->is_number_integer() || it->get<std::int64_t>() < 1 || it->get<std::int64_t>() > maxWindowSide)
        return warnMember(name, "a whole number of pixels from 1 to 16384");
    into = int(it->get<std::int64_t>());
}

// Brings misspelled names to light, which would otherwise look like absent members. The where text
// is appended to the name to tell nested members from top-level ones.
void warnUnknown(const json& object, std::initializer_list<std::string_view> known, std::string_view where) {
    for (const auto& item : object.items()) {
        bool isKnown = false;
        for (auto name : known)
            isKnown = isKnown || item.key() == name;
        if (!isKnown)
            logWarning("Program settings: unknown member \"" + item.key() + "\"" + std::string(where) +
                       " is ignored");
    }
}

} // namespace

std::filesystem::path ProgramSettings::resolvedDataFolder() const {
    return dataFolder.empty() ? defaultDataDir() : dataFolder;
}

// Built with the defaults on the first call; every caller gets a reference to the same object.
ProgramSettings& ProgramSettings::shared() {
    static ProgramSettings settings;
    return settings;
}

ProgramSettings parseProgramSettings(std::string_view text, const std::filesystem::path& home,
                                     const std::string& fileName) {
    ProgramSettings settings;
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) { // a syntax error, or a number beyond any range
        logError("Program settings: " + fileName + " is not valid JSON (" + e.what() +
                 "); using the defaults");
        return settings;
    }
    if (!root.is_object()) {
        logError("Program settings: " + fileName + " holds a JSON " + root.type_name() +
                 " where an object {...} of settings belongs; using the defaults");
        return settings;
    }
    // A newly supported member has to be listed here as well as read below, or it would be
    // reported as ignored although it is used.
    warnUnknown(root, {"scrambleKey", "storePageUrl", "dataFolder", "window", "showFrameRate"}, "");
    readString(root, "scrambleKey", settings.scrambleKey, false);
    readString(root, "storePageUrl", settings.storePageUrl, false);
    // Read into a local first, because an empty string is allowed and means the default folder. A
    // relative path is taken from home, not from the working directory: "saves" becomes
    // home/saves.
    std::string dataFolder;
    readString(root, "dataFolder", dataFolder, true);
    if (!dataFolder.empty()) {
        const std::filesystem::path given(dataFolder);
        settings.dataFolder = given.is_absolute() ? given : home / given;
    }
    readBool(root, "showFrameRate", settings.showFrameRate);
    if (const auto window = root.find("window"); window != root.end()) {
        if (!window->is_object()) {
            warnMember("window", "an object");
        } else {
            warnUnknown(*window, {"width", "height", "fullscreen"}, " of \"window\"");
            // Each side stands alone: with width 0 and height 720, the default width stays and the
            // height becomes 720.
            readSide(*window, "width", settings.window.width);
            readSide(*window, "height", settings.window.height);
            readBool(*window, "fullscreen", settings.window.fullscreen);
        }
    }
    return settings;
}

ProgramSettings loadProgramSettings(const std::filesystem::path& folder) {
    const std::filesystem::path home = folder.empty() ? defaultDataDir() : folder;
    const std::filesystem::path file = home / programSettingsFileName;
    std::string text, error;
    switch (readWholeFile(file, maxSettingsBytes, text, error)) {
    // The settings file is optional, so its absence is not logged.
    case FileReadResult::Missing:
        return ProgramSettings{};
    case FileReadResult::TooLarge:
        logError("Program settings: " + file.string() + " " + error +
                 ", more than a settings file can be; using the defaults");
        return ProgramSettings{};
    case FileReadResult::NotRegular:
    case FileReadResult::Unreadable:
        logError("Program settings: " + file.string() + " " + error + "; using the defaults");
        return ProgramSettings{};
    case FileReadResult::Ok:
        break;
    }
    // The file name serves only the messages; home is what relative data folders are resolved
    // against.
    return parseProgramSettings(text, home, file.string());
}

} // namespace mk
