#pragma once
// One running copy of the game per data folder: an exclusive lock on "Murkhold.lock" in the folder,
// held by the process while it runs. The system drops the lock the moment the process ends, however it
// ends, so a crash never leaves the folder locked.
#include <filesystem>
#include <string>

namespace mk {

inline constexpr const char* dataFolderLockFileName = "Murkhold.lock";

class DataFolderLock {
  public:
    enum class Outcome {
        Acquired,      // this process now owns the folder
        HeldByAnother, // another running process owns it
        Failed         // the lock file could not be made or locked (the folder is read-only, ...)
    };

    // Tries once to take the folder, without waiting. On HeldByAnother `message` says which process
    // holds it when that is known; on Failed it says why.
    Outcome acquire(const std::filesystem::path& folder, std::string& message);

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

} // namespace mk
