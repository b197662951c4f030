#pragma once
// A fresh temporary folder per test, the game's store settings and small file helpers for the save
// store's tests.
#include "engine/store/SaveData.h"
#include "engine/store/SaveFormat.h"
#include "engine/store/SaveStore.h"
#include "engine/store/Scramble.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mk::test {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "murkhold-store-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary folder";
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string fromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

// Files of the folder whose names start with the prefix, sorted.
inline std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& folder,
                                                            const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        if (item.path().filename().string().rfind(prefix, 0) == 0) found.push_back(item.path());
    std::sort(found.begin(), found.end());
    return found;
}

// What a store with nothing in it writes.
inline constexpr const char* kEmptyStoreText =
    R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[]})";

// A store in `folder` under the game's file name, scrambled with `key` (the game's by default).
inline SaveStoreConfig storeConfigIn(const std::filesystem::path& folder, std::string key = "Gloomwarden") {
    SaveStoreConfig config;
    config.folder = folder;
    config.fileName = "Murkhold.txt";
    config.scrambleKey = std::move(key);
    return config;
}

// The damaged saves the store has moved aside in `folder`, sorted.
inline std::vector<std::filesystem::path> setAsideIn(const std::filesystem::path& folder) {
    return filesStartingWith(folder, "Murkhold.txt.corrupt-");
}

// The save file at `file` as the store reads it back, scrambled with `key`. False when it is not a save,
// with the reason completing "the file ...".
inline bool decodeSaveAt(const std::filesystem::path& file, std::string_view key, SaveData& out,
                         std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        error = "is missing";
        return false;
    }
    return decodeSaveFile(readBytes(file), SaveFormat{true, toUtf16Units(key)}, out, error);
}

// The value the data holds under the key, if any.
inline std::optional<int> savedIntIn(const SaveData& data, std::string_view key) {
    for (const auto& e : data.ints)
        if (e.key == key) return e.value;
    return std::nullopt;
}
inline std::optional<std::string> savedStringIn(const SaveData& data, std::string_view key) {
    for (const auto& e : data.strings)
        if (e.key == key) return e.value;
    return std::nullopt;
}

} // namespace mk::test
