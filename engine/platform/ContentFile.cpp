/*
 * Reads a content file through readWholeFile() under the content size limit, and turns its result
 * into true, or false with a reason in `error`.
 */
#include "engine/platform/ContentFile.h"
#include "engine/store/SaveFile.h"

namespace mk {

bool readContentFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    switch (readWholeFile(file, kMaxContentFileBytes, text, error)) {
    case FileReadResult::Ok:
        return true;
    case FileReadResult::Missing:
        error = "is missing";
        return false;
    case FileReadResult::TooLarge:
        // Extends the reason readWholeFile() left in `error`.
        error += " for a content file";
        return false;
    case FileReadResult::NotRegular:
    case FileReadResult::Unreadable:
        return false;
    }
    return false;
}

} // namespace mk
