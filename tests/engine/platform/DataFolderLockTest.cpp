// One running copy per data folder: a second process is turned away while the first runs, and the
// folder is free again the moment the first dies, even by kill -9.
#include "engine/platform/DataFolderLock.h"
#include "engine/store/StoreTestSupport.h"
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mk {
namespace {
namespace fs = std::filesystem;

TEST(DataFolderLock, ASecondProcessIsTurnedAwayUntilTheFirstDies) {
    test::TempFolder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ::close(ready[0]);
        DataFolderLock lock;
        std::string message;
        const char answer =
            lock.acquire(folder.path(), message) == DataFolderLock::Outcome::Acquired ? 'y' : 'n';
        [[maybe_unused]] const ssize_t sent = ::write(ready[1], &answer, 1);
        ::pause(); // holds the folder until it is killed
        ::_exit(0);
    }
    ::close(ready[1]);
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(answer, 'y');

    DataFolderLock second;
    std::string message;
    EXPECT_EQ(second.acquire(folder.path(), message), DataFolderLock::Outcome::HeldByAnother);
    EXPECT_EQ(message, "process " + std::to_string(first));
    EXPECT_FALSE(second.held());

    ::kill(first, SIGKILL);
    ASSERT_EQ(::waitpid(first, nullptr, 0), first);
    EXPECT_EQ(second.acquire(folder.path(), message), DataFolderLock::Outcome::Acquired) << message;
    EXPECT_TRUE(second.held());
}

TEST(DataFolderLock, OneProcessHoldsItOnceAndLetsGoWhenDone) {
    test::TempFolder folder;
    std::string message;
    {
        DataFolderLock lock;
        ASSERT_EQ(lock.acquire(folder.path(), message), DataFolderLock::Outcome::Acquired);
        DataFolderLock other; // a second hold in the same process is turned away too
        EXPECT_EQ(other.acquire(folder.path(), message), DataFolderLock::Outcome::HeldByAnother);
    }
    DataFolderLock later;
    EXPECT_EQ(later.acquire(folder.path(), message), DataFolderLock::Outcome::Acquired);
}

TEST(DataFolderLock, ALinkInPlaceOfTheLockFileIsNotFollowed) {
    test::TempFolder folder, outside;
    const fs::path target = outside.path() / "kept.txt";
    test::writeBytes(target, "kept");
    fs::create_symlink(target, folder.path() / dataFolderLockFileName);
    DataFolderLock lock;
    std::string message;
    EXPECT_EQ(lock.acquire(folder.path(), message), DataFolderLock::Outcome::Failed);
    EXPECT_NE(message.find("Murkhold.lock"), std::string::npos) << message;
    EXPECT_EQ(test::readBytes(target), "kept");
}

} // namespace
} // namespace mk
