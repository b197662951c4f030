#include "engine/store/SaveFile.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mk {
namespace fs = std::filesystem;
namespace {

ReplaceFault replaceFault = ReplaceFault::None;

std::string describeErrno(int code) {
    return std::strerror(code);
}

// Closes the descriptor however the function leaves.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() { closeNow(); }
    int closeNow() {
        if (fd < 0) return 0;
        const int result = ::close(fd);
        fd = -1;
        return result;
    }
};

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
    FileDescriptor dir{::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd);
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

} // namespace

void setReplaceFaultForTesting(ReplaceFault fault) {
    replaceFault = fault;
}

FileReadResult readWholeFile(const fs::path& file, std::uintmax_t maxBytes, std::string& out,
                             std::string& error) {
    out.clear();
    FileDescriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) {
        if (errno == ENOENT) return FileReadResult::Missing;
        error = "cannot be opened: " + describeErrno(errno);
        return FileReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(in.fd, &info) != 0) {
        error = "cannot be examined: " + describeErrno(errno);
        return FileReadResult::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "is not a regular file";
        return FileReadResult::Failed;
    }
    if (std::uintmax_t(info.st_size) > maxBytes) {
        error = "is " + std::to_string(info.st_size) + " bytes, more than a save file can be (" +
                std::to_string(maxBytes) + ")";
        return FileReadResult::TooLarge;
    }
    out.resize(std::size_t(info.st_size));
    std::size_t filled = 0;
    while (true) {
        if (filled == out.size()) {
            // The file may have grown since fstat; read on, still within the cap.
            if (out.size() >= maxBytes + 1) break;
            out.resize(std::size_t(std::min<std::uintmax_t>(maxBytes + 1, out.size() + 4096)));
        }
        const ssize_t got = ::read(in.fd, out.data() + filled, out.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = "cannot be read: " + describeErrno(errno);
            out.clear();
            return FileReadResult::Failed;
        }
        if (got == 0) break;
        filled += std::size_t(got);
    }
    out.resize(filled);
    if (filled > maxBytes) {
        error = "is more than a save file can be (" + std::to_string(maxBytes) + " bytes)";
        out.clear();
        return FileReadResult::TooLarge;
    }
    return FileReadResult::Ok;
}

fs::path temporaryPathFor(const fs::path& target) {
    fs::path temporary = target;
    temporary += ".tmp";
    return temporary;
}

bool replaceFileAtomically(const fs::path& target, std::string_view bytes, std::string& error) {
    const fs::path temporary = temporaryPathFor(target);
    FileDescriptor out{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (out.fd < 0) {
        error = "cannot create " + temporary.string() + ": " + describeErrno(errno);
        return false;
    }
    int code = 0;
    bool written = false;
    if (replaceFault == ReplaceFault::WriteFails) {
        writeAll(out.fd, bytes.substr(0, bytes.size() / 2), code);
        code = ENOSPC;
    } else {
        written = writeAll(out.fd, bytes, code);
    }
    if (written && ::fsync(out.fd) != 0) {
        written = false;
        code = errno;
    }
    if (out.closeNow() != 0 && written) {
        written = false;
        code = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        error = "cannot write " + temporary.string() + ": " + describeErrno(code);
        return false;
    }
    if (replaceFault == ReplaceFault::StopBeforeRename) {
        error = "stopped before " + temporary.string() + " was renamed";
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        code = errno;
        ::unlink(temporary.c_str());
        error = "cannot rename " + temporary.string() + " to " + target.filename().string() + ": " +
                describeErrno(code);
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

std::optional<fs::path> moveFileAside(const fs::path& file, std::string& error) {
    const std::string base = file.string() + ".corrupt-" + utcStamp();
    for (int counter = 1; counter <= 1000; ++counter) {
        const fs::path candidate =
            counter == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(counter));
        std::error_code ec;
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
