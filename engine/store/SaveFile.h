#pragma once
// File operations of the save store: whole-file reads with a size cap, atomic replacement and moving
// an unreadable file aside. Nothing here ever deletes or overwrites a file it was not asked to replace,
// and nothing writes through a symbolic link.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

enum class FileReadResult {
    Ok,
    Missing,    // nothing at the path (a link that leads nowhere counts as nothing)
    TooLarge,   // a regular file above the cap; not read at all
    NotRegular, // a folder, FIFO, device, socket or link loop: no file of ours can be there
    Unreadable  // a file that cannot be read now (permissions, an input/output error): its content is unknown
};

// Reads the whole regular file into `out`. The path is examined before it is opened and opened without
// blocking, so a FIFO or a device never stalls the caller. `error` says why whenever the result is not Ok.
FileReadResult readWholeFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& out,
                             std::string& error);

// Temporary files of replacements of `target` are named "<target's name>.tmp-" and six random letters.
std::string temporaryPrefixFor(const std::filesystem::path& target);

// Writes `bytes` to a temporary file of its own beside `target` (created exclusively, never through a
// link), flushes it to the disk and renames it over `target`: afterwards the target is either the old
// file or the new one, never a torn mix. On failure the target is untouched and `error` says why.
bool replaceFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string& error);

// Removes temporary files of replacements of `target` that a process killed mid-save left behind (and
// the older single ".tmp" name); gives the paths removed. Links are removed, never followed; folders are
// left alone. Only call it while no save of `target` can be under way.
std::vector<std::filesystem::path> removeStaleTemporaryFiles(const std::filesystem::path& target);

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

// Test hook: makes later reads of existing files fail the given way until set back to None.
enum class ReadFault {
    None,
    OpenDenied, // opening is refused (permission denied)
    ReadFails   // the disk reports an input/output error partway through
};
void setReadFaultForTesting(ReadFault fault);

} // namespace mk
