#pragma once
// Reading one file of the game's content (content/*.json and below): looked at before it is opened,
// never waited on, and never larger than any content file of the game can be.
#include <cstdint>
#include <filesystem>
#include <string>

namespace mk {

// The largest content file is tens of kilobytes; this bounds every list a content file can hold.
inline constexpr std::uintmax_t kMaxContentFileBytes = 4u * 1024u * 1024u;

// The whole file's text; false with the reason ("is missing", "is a FIFO (named pipe), not a file",
// "is 5000000 bytes, over the limit of 4194304 bytes for a content file", ...) in `error`.
bool readContentFile(const std::filesystem::path& file, std::string& text, std::string& error);

} // namespace mk
