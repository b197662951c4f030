#include "engine/ui/PictureCatalog.h"
#include "engine/platform/Log.h"
#include <fstream>
#include <nlohmann/json.hpp>

namespace mk {

PictureCatalog& PictureCatalog::shared() {
    static PictureCatalog catalog;
    return catalog;
}

bool PictureCatalog::load(const std::filesystem::path& artJson) {
    pictures_.clear();
    std::ifstream in(artJson);
    if (!in) {
        logError("cannot read the picture list " + artJson.string());
        return false;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("pictures") || !doc["pictures"].is_object()) {
        logError("the picture list " + artJson.string() + " is not {\"pictures\": {...}}");
        return false;
    }
    for (const auto& [path, icon] : doc["pictures"].items())
        pictures_.insert(path);
    return true;
}

std::string PictureCatalog::resolve(const std::string& path) const {
    if (path.empty() || contains(path)) return path;
    if (reported_.insert(path).second) logWarning("unknown picture \"" + path + "\"");
    return {};
}

} // namespace mk
