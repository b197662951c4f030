#pragma once
// The bytes of a save file and back: the store's text (SaveData.h), scrambled or not (Scramble.h).
// Reading gives a reason a player or maintainer can act on when the bytes are not a save.
#include "engine/store/SaveData.h"
#include <string>
#include <string_view>

namespace mk {

struct SaveFormat {
    bool scramble = true;
    std::u16string key; // the scramble key's UTF-16 units; empty leaves the text as it is
};

// The file's bytes for the data.
std::string encodeSaveFile(const SaveData& data, const SaveFormat& format);

// The data of a file's bytes. On failure `error` completes "the file ..." (for example "is cut short
// at byte 120 before the save is complete") and `out` is untouched.
bool decodeSaveFile(std::string_view bytes, const SaveFormat& format, SaveData& out, std::string& error);

} // namespace mk
