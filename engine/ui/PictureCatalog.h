#pragma once
// The pictures the content lists ("Weapon/dagger", "Enemies/wolf", ...), read from its art list, so
// code can tell a known picture from a typo before the renderer draws a plain frame for it.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace mk {

class PictureCatalog {
  public:
    // Reads {"pictures": {"Folder/name": "set:icon", ...}}; a bad file is logged and leaves it empty, and
    // a name that is no picture name is logged and left out.
    bool load(const std::filesystem::path& artJson);
    // "Folder/name" under the picture folder: relative, no "." or ".." part, no control character.
    static bool isPictureName(std::string_view path);
    bool contains(const std::string& path) const { return pictures_.count(path) != 0; }
    // The path itself when listed; otherwise "" after one log line naming it.
    std::string resolve(const std::string& path) const;
    std::size_t size() const { return pictures_.size(); }
    static PictureCatalog& shared();

  private:
    std::set<std::string> pictures_;
    mutable std::set<std::string> reported_;
};

} // namespace mk
