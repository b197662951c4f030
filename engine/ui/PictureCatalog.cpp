/*
 * Reads the known picture names from a JSON list and answers lookups against them. Loading
 * replaces the whole set, and a lookup passes listed names through and turns others into an empty
 * string. Names already warned about are kept apart from the list, so a second load does not make
 * them warn again.
 */
#include "engine/ui/PictureCatalog.h"
#include "engine/platform/ContentFile.h"
#include "engine/platform/Log.h"
#include <nlohmann/json.hpp>

namespace mk {

PictureCatalog& PictureCatalog::shared() {
    static PictureCatalog catalog;
    return catalog;
}

bool PictureCatalog::load(const std::filesystem::path& artJson) {
    // Cleared before reading, so a failed load leaves no names from the list before it.
    pictures_.clear();
    std::string text, error;
    if (!readContentFile(artJson, text, error)) {
        logError("cannot read the picture list " + artJson.string() + ": it " + error);
        return false;
    }
    // With exceptions off, broken JSON comes back as a discarded value, which the next test
    // catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("pictures") || !doc["pictures"].is_object()) {
        logError("the picture list " + artJson.string() + " is not {\"pictures\": {...}}");
        return false;
    }
    for (const auto& [path, icon] : doc["pictures"].items()) {
        if (isPictureName(path))
            pictures_.insert(path);
        else
            logError("the picture list " + artJson.string() + " names \"" + path +
                     "\", which is no picture name (\"Folder/name\"); it is left out");
    }
    return true;
}

bool PictureCatalog::isPictureName(std::string_view path) {
    if (path.empty() || path.size() > 200 || path.front() == '/' || path.back() == '/') return false;
    if (path.find('/') == std::string_view::npos || path.find("//") != std::string_view::npos) return false;
    // "a/../b" is cut into "a", ".." and "b", and fails at the second. The last part has no slash
    // after it, so its end is capped at the size, and end + 1 then stops the loop.
    for (std::size_t at = 0; at <= path.size();) { // no part may be "." or ".."
        const std::size_t end = std::min(path.find('/', at), path.size());
        const std::string_view part = path.substr(at, end - at);
        if (part == "." || part == "..") return false;
        at = end + 1;
    }
    // The cast keeps UTF-8 bytes from 0x80 up from turning negative where char is signed, which
    // would make them look like control characters.
    for (const char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == 0x7F) return false;
    return true;
}

std::string PictureCatalog::resolve(const std::string& path) const {
    // An empty path means no picture, so it passes without a warning.
    if (path.empty() || contains(path)) return path;
    if (reported_.insert(path).second) logWarning("unknown picture \"" + path + "\"");
    return {};
}

} // namespace mk
