#pragma once
// The program's own settings (not the player's, which live in the save store): the defaults are here,
// and "settings.json" in the data folder may override any of them.
#include <filesystem>
#include <string>
#include <string_view>

namespace mk {

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

struct ProgramSettings {
    // Scrambles the save file; a save reads back only with the key it was written with.
    std::string scrambleKey = "Gloomwarden";
    // The full game's store page, opened by the wishlist button. A neutral placeholder until release.
    std::string storePageUrl = "https://store.example/murkhold";
    // Where the save goes; empty: the platform's data folder. A relative path counts from the folder
    // that holds settings.json.
    std::filesystem::path dataFolder;
    WindowSettings window;
    bool showFrameRate = false;

    // The folder the save store uses: dataFolder when set, else the platform's data folder.
    std::filesystem::path resolvedDataFolder() const;

    // The settings this process runs with; the code's defaults until the program loads its file.
    static ProgramSettings& shared();
};

inline constexpr const char* programSettingsFileName = "settings.json";

// Reads settings.json from `folder` (the platform's data folder when empty). A missing file gives the
// defaults; a missing member keeps its default; a bad file or member is logged and its default kept.
ProgramSettings loadProgramSettings(const std::filesystem::path& folder = {});

// The settings a settings file's text gives; `home` is the folder relative data folders count from and
// `fileName` names the file in log lines.
ProgramSettings parseProgramSettings(std::string_view text, const std::filesystem::path& home,
                                     const std::string& fileName);

} // namespace mk
