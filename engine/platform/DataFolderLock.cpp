#include "engine/platform/DataFolderLock.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mk {
namespace {

// The process number the holder wrote into the lock file, or "" when it cannot be read.
std::string holderOf(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return {};
    std::string digits;
    for (ssize_t i = 0; i < got && text[i] >= '0' && text[i] <= '9'; ++i)
        digits += text[i];
    return digits;
}

} // namespace

DataFolderLock::Outcome DataFolderLock::acquire(const std::filesystem::path& folder, std::string& message) {
    if (fd_ >= 0) return Outcome::Acquired;
    const std::filesystem::path file = folder / dataFolderLockFileName;
    const int fd =
        ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        message = "cannot open " + file.string() + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        message = file.string() + " is not a regular file";
        return Outcome::Failed;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int code = errno;
        if (code == EWOULDBLOCK) {
            const std::string holder = holderOf(fd);
            message = holder.empty() ? std::string() : "process " + holder;
            ::close(fd);
            return Outcome::HeldByAnother;
        }
        ::close(fd);
        message = "cannot lock " + file.string() + ": " + std::strerror(code);
        return Outcome::Failed;
    }
    // The holder's process number, for the message a second copy gives; the lock itself is what counts.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    fd_ = fd;
    return Outcome::Acquired;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_); // closing drops the lock; the file stays for the next run
}

} // namespace mk
