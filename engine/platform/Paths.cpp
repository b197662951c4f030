/*
 * Picks the data folder from the first of three environment variables that is set and not empty,
 * or else a folder under the working directory; it creates nothing.
 */
#include "engine/platform/Host.h"
#include <cstdlib>

namespace mk {

std::filesystem::path defaultDataDir() {
    namespace fs = std::filesystem;
    if (const char* dir = std::getenv("MURKHOLD_DATA_DIR"); dir && *dir) return fs::path(dir);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "Murkhold";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "Murkhold";
    return fs::current_path() / "MurkholdData";
}

} // namespace mk
