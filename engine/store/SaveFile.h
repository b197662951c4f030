#pragma once
// File operations of the save store: whole-file reads with a size cap, atomic replacement and moving
// an unreadable file aside. Nothing here ever deletes or overwrites a file it was not asked to replace.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mk {

enum class FileReadResult { Ok, Missing, TooLarge, Failed };

// Reads the whole regular file into `out`; a file above `maxBytes` is not read at all.
FileReadResult readWholeFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& out,
                             std::string& error);

// The temporary file a replacement is written to before it takes the target's name.
std::filesystem::path temporaryPathFor(const std::filesystem::path& target);

// Writes `bytes` to the temporary file beside `target`, flushes it to the disk and renames it over
// `target`: afterwards the target is either the old file or the new one, never a torn mix. On failure
// the target is untouched and `error` says why.
bool replaceFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string& error);

// Renames `file` to "<name>.corrupt-<UTC time>" ("-2", "-3", ... added when taken); gives the new path,
// or nothing (with `error`) when the file could not be moved.
std::optional<std::filesystem::path> moveFileAside(const std::filesystem::path& file, std::string& error);

// Test hook: makes later replacements fail the given way until set back to None.
enum class ReplaceFault {
    None,
    WriteFails,      // the disk fills up halfway through the temporary file
    StopBeforeRename // the process dies after the temporary file is written, before the rename
};
void setReplaceFaultForTesting(ReplaceFault fault);

} // namespace mk
