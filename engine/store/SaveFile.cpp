/*
 * Reads a whole file under a size cap, replaces a file so that its name leads to either the old or
 * the new content, and clears or sets aside files that are no longer wanted. A replacement is
 * written to a temporary file beside the target, synced, closed and then renamed over it. The
 * temporary names share one prefix, by which leftovers of an interrupted replacement are found
 * later. Failures come back as results with a text that callers can log. Two process-wide fault
 * settings let tests force the failure paths.
 */
#include "engine/store/SaveFile.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace mk {
namespace fs = std::filesystem;
namespace {

// Both settings stay in force until they are set again, so a test has to put None back. They are
// plain variables without locking.
ReplaceFault replaceFault = ReplaceFault::None;
ReadFault readFault = ReadFault::None;

std::string describeErrno(int code) {
    return std::strerror(code);
}

// Closes the descriptor however the function leaves.
struct FileDescriptor {
    int fd = -1;
    explicit FileDescriptor(int descriptor = -1) : fd(descriptor) {}
    // The source gives up its descriptor, so that exactly one owner closes it.
    FileDescriptor(FileDescriptor&& other) noexcept : fd(other.fd) { other.fd = -1; }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { closeNow(); }
    int closeNow() {
        if (fd < 0) return 0;
        const int result = ::close(fd);
        // Cleared even when close() fails, so the destructor does not close the same number again
        // after it may have been given to another file.
        fd = -1;
        return result;
    }
};

// write() may take fewer bytes than offered: if it takes 4 of 10, the loop goes on with the other
// 6. errorCode is set only on failure.
bool writeAll(int fd, std::string_view bytes, int& errorCode) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            errorCode = errno;
            return false;
        }
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

// Makes a finished rename durable; a failure here leaves a whole file either way, so it is not reported.
void syncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    FileDescriptor dir{::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd);
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    // The stamp takes 15 characters and a terminating zero. UTC keeps it free of time zone and
    // daylight saving jumps.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// What a path holds when it is not a regular file, for log lines.
std::string describeNonRegular(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string overTheCap(std::uintmax_t size, std::uintmax_t maxBytes) {
    return "is " + std::to_string(size) + " bytes, over the limit of " + std::to_string(maxBytes) + " bytes";
}

// Whether what `info` describes may be read: a regular file within the cap.
FileReadResult judgeFile(const struct stat& info, std::uintmax_t maxBytes, std::string& error) {
    if (!S_ISREG(info.st_mode)) {
        error = "is " + describeNonRegular(info.st_mode) + ", not a file";
        return FileReadResult::NotRegular;
    }
    if (std::uintmax_t(info.st_size) > maxBytes) {
        error = overTheCap(std::uintmax_t(info.st_size), maxBytes);
        return FileReadResult::TooLarge;
    }
    return FileReadResult::Ok;
}

// Six letters and digits for a temporary name; drawn from the system, so forked processes differ.
std::string randomSuffix() {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device source;
    std::string suffix(6, 'x');
    for (char& c : suffix)
        c = letters[source() % (sizeof letters - 1)];
    return suffix;
}

// Creates a new temporary file beside `target`, exclusively and without following a link.
FileDescriptor createTemporaryFile(const fs::path& target, fs::path& temporary, std::string& error) {
    const fs::path folder = target.parent_path();
    const std::string prefix = temporaryPrefixFor(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The name lies in the target's own folder because rename() cannot move a file to another
        // file system.
        temporary = folder / (prefix + randomSuffix());
        FileDescriptor out{
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644)};
        if (out.fd >= 0) return out;
        // O_EXCL reports a taken name as EEXIST, and only that is worth another name. Other
        // errors, such as a missing folder, would repeat and end the search at once.
        if (errno != EEXIST) {
            error = "cannot create " + temporary.string() + ": " + describeErrno(errno);
            return FileDescriptor{};
        }
    }
    error = "cannot create a temporary file beside " + target.string() + ": every name tried is taken";
    return FileDescriptor{};
}

} // namespace

void setReplaceFaultForTesting(ReplaceFault fault) {
    replaceFault = fault;
}

void setReadFaultForTesting(ReadFault fault) {
    readFault = fault;
}

FileReadResult readWholeFile(const fs::path& file, std::uintmax_t maxBytes, std::string& out,
                             std::string& error) {
    out.clear();
    // Look before opening: opening a FIFO waits for a writer, and opening a device may act on it.
    struct stat info {};
    // stat() follows links, so a link to a regular file is accepted and a dangling one counts as
    // Missing. Missing leaves error untouched.
    if (::stat(file.c_str(), &info) != 0) {
        const int code = errno;
        if (code == ENOENT) return FileReadResult::Missing;
        if (code == ELOOP) {
            error = "is a symbolic link that loops back on itself";
            return FileReadResult::NotRegular;
        }
        error = "cannot be examined: " + describeErrno(code);
        return FileReadResult::Unreadable;
    }
    if (const FileReadResult judged = judgeFile(info, maxBytes, error); judged != FileReadResult::Ok)
        return judged;
    if (readFault == ReadFault::OpenDenied) {
        error = "cannot be opened: " + describeErrno(EACCES);
        return FileReadResult::Unreadable;
    }
    // Without blocking, in case something other than a file took the name since the look above.
    FileDescriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (in.fd < 0) {
        if (errno == ENOENT) return FileReadResult::Missing;
        error = "cannot be opened: " + describeErrno(errno);
        return FileReadResult::Unreadable;
    }
    // The path may have come to name something else since the first look, so the opened file
    // itself is judged again before its size is used.
    if (::fstat(in.fd, &info) != 0) {
        error = "cannot be examined: " + describeErrno(errno);
        return FileReadResult::Unreadable;
    }
    if (const FileReadResult judged = judgeFile(info, maxBytes, error); judged != FileReadResult::Ok)
        return judged;
    out.resize(std::size_t(info.st_size));
    std::size_t filled = 0;
    while (true) {
        // A full buffer does not prove the end of the file. With 100 bytes and a cap of 1000, the
        // buffer grows to 1001, the next read returns 0 and the final resize cuts it back to 100.
        if (filled == out.size()) {
            // The file may have grown since fstat; read on, still within the cap.
            if (out.size() >= maxBytes + 1) break;
            // One byte more than the cap is allowed in: if that byte gets filled, the file is
            // known to be too large.
            out.resize(std::size_t(std::min<std::uintmax_t>(maxBytes + 1, out.size() + 4096)));
        }
        ssize_t got = ::read(in.fd, out.data() + filled, out.size() - filled);
        // The test fault turns a successful read into an EIO failure, which then takes the normal
        // error path.
        if (readFault == ReadFault::ReadFails && got >= 0) {
            got = -1;
            errno = EIO;
        }
        if (got < 0) {
            if (errno == EINTR) continue;
            error = "cannot be read: " + describeErrno(errno);
            // The caller gets no partial content along with an error.
            out.clear();
            return FileReadResult::Unreadable;
        }
        if (got == 0) break;
        filled += std::size_t(got);
    }
    out.resize(filled);
    if (filled > maxBytes) {
        error = "grew while it was read and " + overTheCap(filled, maxBytes);
        out.clear();
        return FileReadResult::TooLarge;
    }
    return FileReadResult::Ok;
}

// Shared by the creation and the cleanup of temporary files, so the two cannot drift apart. For
// save.json the prefix is save.json.tmp-.
std::string temporaryPrefixFor(const fs::path& target) {
    return target.filename().string() + ".tmp-";
}

bool replaceFileAtomically(const fs::path& target, std::string_view bytes, std::string& error) {
    fs::path temporary;
    FileDescriptor out = createTemporaryFile(target, temporary, error);
    if (out.fd < 0) return false;
    int code = 0;
    bool written = false;
    if (replaceFault == ReplaceFault::WriteFails) {
        // Half of the bytes really reach the disk, so the test meets a partly written file;
        // written stays false.
        writeAll(out.fd, bytes.substr(0, bytes.size() / 2), code);
        code = ENOSPC;
    } else {
        written = writeAll(out.fd, bytes, code);
    }
    // The content has to be on disk before the rename; otherwise a crash could leave the new name
    // on an empty or partial file.
    if (written && ::fsync(out.fd) != 0) {
        written = false;
        code = errno;
    }
    // close() can report a write error that came late. When an earlier step has failed already,
    // its code is kept for the message.
    if (out.closeNow() != 0 && written) {
        written = false;
        code = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        error = "cannot write " + temporary.string() + ": " + describeErrno(code);
        return false;
    }
    // Acts like a crash at the worst moment: the complete temporary file stays behind and the
    // target is untouched.
    if (replaceFault == ReplaceFault::StopBeforeRename) {
        error = "stopped before " + temporary.string() + " was renamed";
        return false;
    }
    // rename() puts the new file in place in one step, so a reader opening the target finds the
    // old content or the new, not a mixture.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        // Saved before unlink(), which may overwrite errno.
        code = errno;
        ::unlink(temporary.c_str());
        error = "cannot rename " + temporary.string() + " to " + target.filename().string() + ": " +
                describeErrno(code);
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

// A leftover looks the same as a temporary file still being written, so no replacement of this
// target may be under way. An unreadable folder gives an empty list, and files that cannot be
// removed are left out of it.
std::vector<fs::path> removeStaleTemporaryFiles(const fs::path& target) {
    std::vector<fs::path> removed;
    const std::string prefix = temporaryPrefixFor(target);
    const std::string olderName = target.filename().string() + ".tmp";
    std::error_code ec;
    fs::directory_iterator it(target.parent_path().empty() ? fs::path(".") : target.parent_path(), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Accepts the exact name save.json.tmp or anything starting with save.json.tmp-; a file
        // called save.json.tmpx is left alone.
        if (name != olderName && name.rfind(prefix, 0) != 0) continue;
        std::error_code kindError;
        // The entry itself is examined, not what a link points to, and unlink() likewise removes
        // only the link. Folders and devices with a matching name are skipped.
        const fs::file_type kind = fs::symlink_status(it->path(), kindError).type();
        if (kindError || (kind != fs::file_type::regular && kind != fs::file_type::symlink)) continue;
        if (::unlink(it->path().c_str()) == 0) removed.push_back(it->path());
    }
    return removed;
}

std::optional<fs::path> moveFileAside(const fs::path& file, std::string& error) {
    const std::string base = file.string() + ".corrupt-" + utcStamp();
    for (int counter = 1; counter <= 1000; ++counter) {
        const fs::path candidate =
            counter == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(counter));
        std::error_code ec;
        // rename() would silently replace an existing file, so the name must be free first. A
        // dangling link counts as taken, and a second move within the same second gets the ending
        // -2.
        if (fs::symlink_status(candidate, ec).type() != fs::file_type::not_found) continue;
        if (::rename(file.c_str(), candidate.c_str()) != 0) {
            error = "cannot rename it to " + candidate.filename().string() + ": " + describeErrno(errno);
            return std::nullopt;
        }
        syncFolder(file.parent_path());
        return candidate;
    }
    error = "every name for it is taken";
    return std::nullopt;
}

} // namespace mk
