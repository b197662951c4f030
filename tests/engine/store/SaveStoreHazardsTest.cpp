// What a hostile or unlucky data folder does to the store: things that are not files where the save
// belongs, files that cannot be read for now, links, a second writer, stray temporary files and
// oversized saves. The player's progress is never lost and nothing outside the folder is written.
#include "StoreTestSupport.h"
#include "engine/platform/Log.h"
#include "engine/store/SaveFile.h"
#include "engine/store/SaveFormat.h"
#include "engine/store/SaveStore.h"
#include "engine/store/Scramble.h"
#include <cstring>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mk {
namespace {
namespace fs = std::filesystem;
using test::kEmptyStoreText;
using test::readBytes;
using test::writeBytes;

SaveFormat gameFormat() {
    return {true, toUtf16Units("Gloomwarden")};
}

class StoreHazardTest : public ::testing::Test {
  protected:
    void TearDown() override {
        setReadFaultForTesting(ReadFault::None);
        setReplaceFaultForTesting(ReplaceFault::None);
    }
    SaveStoreConfig config() const { return test::storeConfigIn(folder.path()); }
    fs::path file() const { return folder.path() / "Murkhold.txt"; }
    std::string savedWith(int crystals) const {
        SaveData data;
        data.ints.push_back({"Crystal", crystals});
        return encodeSaveFile(data, gameFormat());
    }
    std::vector<fs::path> setAside() const { return test::setAsideIn(folder.path()); }

    test::TempFolder folder;
    LogCapture log;
    SaveStore store;
};

// A FIFO once hung the start for good; every kind of non-file is looked at first and moved aside.
TEST_F(StoreHazardTest, SomethingOtherThanAFileIsMovedAsideWithoutWaiting) {
    struct Case {
        const char* what;
        const char* logged;
        void (*make)(const fs::path&);
    };
    const std::vector<Case> cases = {
        {"FIFO", "is a FIFO (named pipe), not a file",
         [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"socket", "is a socket, not a file",
         [](const fs::path& p) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             ASSERT_LT(p.string().size(), sizeof address.sun_path);
             std::strcpy(address.sun_path, p.c_str());
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         }},
        {"link to a device", "is a character device, not a file",
         [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"link loop", "loops back on itself", [](const fs::path& p) { fs::create_symlink(p, p); }},
        {"folder", "is a folder, not a file", [](const fs::path& p) { fs::create_directory(p); }},
    };
    for (const auto& c : cases) {
        test::TempFolder own;
        SaveStoreConfig cfg = config();
        cfg.folder = own.path();
        c.make(cfg.fullPath());
        log.clear();
        SaveStore s;
        s.start(cfg);
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
        EXPECT_EQ(test::setAsideIn(own.path()).size(), 1u) << c.what;
        EXPECT_EQ(fs::symlink_status(cfg.fullPath()).type(), fs::file_type::regular) << c.what;
        s.writeInt("Crystal", 3);
        SaveStore again;
        again.start(cfg);
        EXPECT_EQ(again.readInt("Crystal", 0), 3) << c.what;
    }
}

// Permission denied or a disk error says nothing about the save's content: it stays exactly where it
// is, and the session runs in memory without ever writing over it.
TEST_F(StoreHazardTest, FileThatCannotBeReadNowIsLeftAsItIs) {
    for (const ReadFault fault : {ReadFault::OpenDenied, ReadFault::ReadFails}) {
        test::TempFolder own;
        SaveStoreConfig cfg = config();
        cfg.folder = own.path();
        const std::string progress = savedWith(480);
        writeBytes(cfg.fullPath(), progress);
        log.clear();

        setReadFaultForTesting(fault);
        SaveStore s;
        s.start(cfg);
        setReadFaultForTesting(ReadFault::None);
        const int name = int(fault);
        EXPECT_TRUE(log.contains(fault == ReadFault::OpenDenied ? "cannot be opened: Permission denied"
                                                                : "cannot be read: Input/output error"))
            << name;
        EXPECT_TRUE(log.contains("it is left exactly as it is")) << name;
        EXPECT_TRUE(s.isHoldingBackSaves()) << name;
        EXPECT_EQ(s.readInt("Crystal", 0), 0) << name;

        s.writeInt("Crystal", 1);
        s.writeString("Language", "Deutsch");
        EXPECT_EQ(s.readInt("Crystal", 0), 1) << name; // memory serves the session
        EXPECT_TRUE(log.contains("not saving")) << name;
        s.start(cfg); // a later scene: the session's changes stay, the file is still not touched
        EXPECT_EQ(s.readString("Language", ""), "Deutsch") << name;
        EXPECT_EQ(readBytes(cfg.fullPath()), progress) << name;
        EXPECT_TRUE(test::setAsideIn(own.path()).empty()) << name;
        EXPECT_EQ(test::filesStartingWith(own.path(), "Murkhold.txt").size(), 1u) << name;

        SaveStore nextLaunch; // once it reads again, the progress is all there
        nextLaunch.start(cfg);
        EXPECT_EQ(nextLaunch.readInt("Crystal", 0), 480) << name;
        EXPECT_FALSE(nextLaunch.isHoldingBackSaves()) << name;
    }
}

// The real permission check, as a player without rights to the file would meet it.
TEST_F(StoreHazardTest, ReadingDeniedByPermissionsIsNotDamage) {
    writeBytes(file(), savedWith(7));
    fs::permissions(folder.path(), fs::perms::all);
    fs::permissions(file(), fs::perms::none);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        std::string bytes, error;
        const FileReadResult result = readWholeFile(file(), SaveStore::maxFileBytes, bytes, error);
        ::_exit(result == FileReadResult::Unreadable && error.find("Permission denied") != std::string::npos
                    ? 0
                    : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
}

// A link where the save belongs is read through, but a save replaces the link itself; a link planted at
// a temporary name is removed unfollowed. The files the links lead to never change.
TEST_F(StoreHazardTest, SavesNeverWriteThroughALink) {
    test::TempFolder outside;
    const fs::path elsewhere = outside.path() / "precious.txt";
    const std::string precious = savedWith(33);
    writeBytes(elsewhere, precious);
    fs::create_symlink(elsewhere, file());
    fs::create_symlink(elsewhere, folder.path() / "Murkhold.txt.tmp");
    fs::create_symlink(elsewhere, folder.path() / "Murkhold.txt.tmp-AAAAAA");
    fs::create_directory(folder.path() / "Murkhold.txt.tmp-folder");

    store.start(config());
    EXPECT_EQ(store.readInt("Crystal", 0), 33);
    store.writeInt("Crystal", 34);

    EXPECT_EQ(readBytes(elsewhere), precious);
    EXPECT_EQ(fs::symlink_status(file()).type(), fs::file_type::regular);
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path() / "Murkhold.txt.tmp")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path() / "Murkhold.txt.tmp-AAAAAA")));
    EXPECT_TRUE(fs::is_directory(folder.path() / "Murkhold.txt.tmp-folder")); // not ours to remove
    EXPECT_TRUE(log.contains("Murkhold.txt.tmp-AAAAAA, left by a save that was cut off"));
    SaveStore again;
    again.start(config());
    EXPECT_EQ(again.readInt("Crystal", 0), 34);
}

// Two processes saving into one folder at once (what the single-copy lock prevents in the game) still
// never leave a torn file: each save has a temporary file of its own.
TEST_F(StoreHazardTest, TwoWritersNeverTearTheFile) {
    store.start(config());
    store.writeInt("Crystal", 1);
    constexpr int writes = 120;
    std::vector<pid_t> writers;
    for (const char* name : {"A", "B"}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setLogSink([](LogLevel, std::string_view) {});
            SaveStore own;
            own.start(config());
            for (int i = 1; i <= writes; ++i) {
                own.writeString(std::string("Text") + name, std::string(std::size_t(i * 37 % 1500), *name));
                own.writeInt(std::string("Count") + name, i);
            }
            ::_exit(0);
        }
        writers.push_back(child);
    }
    int reads = 0, torn = 0, running = 2;
    while (running > 0) {
        std::string bytes, error;
        SaveData data;
        if (readWholeFile(file(), SaveStore::maxFileBytes, bytes, error) != FileReadResult::Ok ||
            !decodeSaveFile(bytes, gameFormat(), data, error))
            ++torn;
        ++reads;
        running = 0;
        for (const pid_t w : writers)
            if (::waitpid(w, nullptr, WNOHANG) == 0) ++running;
    }
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    SaveStore after;
    after.start(config());
    EXPECT_TRUE(after.readInt("CountA", 0) == writes || after.readInt("CountB", 0) == writes);
    EXPECT_TRUE(setAside().empty());
}

// A save that could not be read back is never written: the file keeps its last whole state.
TEST_F(StoreHazardTest, SaveOverTheCapIsNotWritten) {
    store.start(config());
    store.writeInt("Crystal", 9);
    const std::string before = readBytes(file());
    store.writeString("Huge", std::string(SaveStore::maxFileBytes, 'x'));
    EXPECT_TRUE(log.contains("over the limit of 262144 bytes it could be read back with"));
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_EQ(store.readInt("Crystal", 0), 9);
    SaveStore again;
    again.start(config());
    EXPECT_EQ(again.readInt("Crystal", 0), 9);
    EXPECT_TRUE(setAside().empty());
}

// Each damaged file says what is wrong with it; only a file that does not even begin like a save
// suggests another scramble key.
TEST_F(StoreHazardTest, DamageIsDescribedAsItIs) {
    const std::string whole = scrambleText(R"({"StringData":[{"Key":"Relic_0","Value":"Лук 🗡"}],)"
                                           R"("IntData":[{"Key":"Crystal","Value":12}],"FloatData":[],)"
                                           R"("BoolData":[]})",
                                           gameFormat().key);
    const std::size_t dagger =
        whole.find("\xF0") != std::string::npos ? whole.find("\xF0") : whole.size() / 2;
    std::string flipped = whole;
    flipped[14] = char(flipped[14] ^ 0x01); // the "[" of the first list
    struct Case {
        std::string what, bytes, says;
        bool keyHint;
    };
    const std::vector<Case> cases = {
        {"empty", "", "is empty", false},
        {"cut short", whole.substr(0, whole.size() - 9), "is cut short: it ends at byte", false},
        {"cut inside a character", whole.substr(0, dagger + 2), "ends in the middle of a character", false},
        {"another key", scrambleText(kEmptyStoreText, toUtf16Units("Shadowspire")),
         "written with another key?", true},
        {"not text", "\xFF\xFE\xFD", "not UTF-8 text", false},
        {"changed inside", flipped, "is not valid JSON (at byte", false},
    };
    for (const auto& c : cases) {
        SaveData data;
        std::string error;
        EXPECT_FALSE(decodeSaveFile(c.bytes, gameFormat(), data, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find("another key") != std::string::npos, c.keyHint) << c.what << ": " << error;
    }
}

} // namespace
} // namespace mk
