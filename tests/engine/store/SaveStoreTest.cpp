/*
 * Checks SaveStore from outside, by starting it in a temporary folder, writing values and
 * comparing what comes out in different places: the unscrambled file text, a second store started
 * on the same file, and the captured log. Values pass from typed writes into memory, and from
 * there as one JSON text, usually scrambled, into the file. Faults injected into the file
 * replacement show what happens when memory and file drift apart. That fault setting lives outside
 * the store objects, so it has to be reset between tests. Unreadable files are covered too: they
 * are moved aside under a new name, or left untouched if that fails.
 */
#include "engine/store/SaveStore.h"
#include "StoreTestSupport.h"
#include "engine/platform/Log.h"
#include "engine/store/SaveFile.h"
#include "engine/store/Scramble.h"
#include <ctime>
#include <gtest/gtest.h>
#include <limits>
#include <unistd.h>

namespace mk {
namespace {
namespace fs = std::filesystem;
using test::fromHex;
using test::kEmptyStoreText;
using test::readBytes;
using test::writeBytes;

// Members are destroyed in reverse order, so the store goes first, while the log capture and the
// folder still exist.
class SaveStoreTest : public ::testing::Test {
  protected:
    // The fault is set through a free function and outlives the store. Without this reset, a test
    // that stops early at a failed ASSERT would make saves fail in the tests after it.
    void TearDown() override { setReplaceFaultForTesting(ReplaceFault::None); }

    // Sets folder, file name and key only. Scrambling and saving on each write come from the
    // defaults of SaveStoreConfig, which the tests here rely on unless they change a field.
    SaveStoreConfig config(std::string key = "Gloomwarden") const {
        return test::storeConfigIn(folder.path(), std::move(key));
    }
    fs::path file() const { return folder.path() / "Murkhold.txt"; }
    // The marker text stands in when the bytes don't unscramble to valid text, so a wrong key
    // shows up as a plain mismatch in the EXPECT_EQ output instead of an access to an empty
    // optional.
    std::string fileText(const std::string& key = "Gloomwarden") const {
        return unscrambleText(readBytes(file()), toUtf16Units(key)).value_or("<not unscrambled>");
    }
    // Matches the fixed name "Murkhold.txt.corrupt-" only, so it finds nothing for a test that
    // picks another file name.
    std::vector<fs::path> setAside() const { return test::setAsideIn(folder.path()); }

    test::TempFolder folder;
    LogCapture log;
    SaveStore store;
};

TEST_F(SaveStoreTest, FirstLaunchWritesAnEmptyStore) {
    store.start(config());
    ASSERT_TRUE(fs::exists(file()));
    EXPECT_EQ(fileText(), kEmptyStoreText);
    // Reading a missing key must not record the default: if this 0 were kept, the read with
    // default 5 below would return 0.
    EXPECT_EQ(store.readInt("Crystal", 0), 0);
    EXPECT_EQ(store.readString("Language", ""), "");
    EXPECT_EQ(store.readInt("Crystal", 5), 5); // the caller's default, whatever it is
    EXPECT_TRUE(setAside().empty());
}

// The name alone doesn't identify a value; the type is part of it. The defaults are chosen to
// differ from the stored values, so a read that fell back to its default would show: isFear is
// read as a bool with default true and must still give false.
TEST_F(SaveStoreTest, IntAndBoolOfTheSameNameAreIndependent) {
    store.start(config());
    store.writeBool("isFear", true);
    EXPECT_EQ(store.readInt("isFear", 0), 0);
    store.writeInt("isFear", 1);
    store.writeBool("isFear", false);
    EXPECT_EQ(store.readInt("isFear", 0), 1);
    EXPECT_FALSE(store.readBool("isFear", true));
    EXPECT_EQ(store.readString("isFear", "-"), "-");
    EXPECT_EQ(fileText(), R"({"StringData":[],"IntData":[{"Key":"isFear","Value":1}],"FloatData":[],)"
                          R"("BoolData":[{"Key":"isFear","Value":false}]})");
}

// The order in the file is part of the expected text. Gold is written first, then Level; writing
// Gold again changes 1 to 30 in place, and Crystal, being new, lands after Level. Moving an
// updated key to the end would give Level, Gold, Crystal.
TEST_F(SaveStoreTest, ExistingKeyKeepsItsPlaceNewKeyGoesLast) {
    store.start(config());
    store.writeInt("Gold", 1);
    store.writeInt("Level", 2);
    store.writeString("Relic_0", "4");
    store.writeInt("Gold", 30);
    store.writeInt("Crystal", 9);
    store.writeString("Relic_0", "7");
    EXPECT_EQ(fileText(), R"({"StringData":[{"Key":"Relic_0","Value":"7"}],)"
                          R"("IntData":[{"Key":"Gold","Value":30},{"Key":"Level","Value":2},)"
                          R"({"Key":"Crystal","Value":9}],"FloatData":[],"BoolData":[]})");
}

TEST_F(SaveStoreTest, KeysAreCaseSensitive) {
    store.start(config());
    store.writeInt("curLife", 10);
    store.writeInt("CurLife", 20);
    EXPECT_EQ(store.readInt("curLife", 0), 10);
    EXPECT_EQ(store.readInt("CurLife", 0), 20);
    EXPECT_EQ(store.readInt("curlife", 0), 0);
}

// The second store is started while the first is still alive and without a call to save(), so the
// values can only have reached it through the file.
TEST_F(SaveStoreTest, EveryWriteIsInTheFileWhenItReturns) {
    store.start(config());
    store.writeInt("Crystal", 250);
    store.writeString("Language", "日本語");
    store.writeBool("SkillMage", true);
    store.writeFloat("Zoom", 0.75f);
    SaveStore other;
    other.start(config());
    EXPECT_EQ(other.readInt("Crystal", 0), 250);
    EXPECT_EQ(other.readString("Language", ""), "日本語");
    EXPECT_TRUE(other.readBool("SkillMage", false));
    EXPECT_EQ(other.readFloat("Zoom", 0), 0.75f);
}

// A second start with the same settings must leave no trace: equal values, a byte-identical file,
// no warning and nothing set aside. The negative number, the text beyond ASCII and 0.1f, which
// binary floats can't hold exactly, are values a careless conversion would alter.
TEST_F(SaveStoreTest, StartingAgainChangesNoValue) {
    store.start(config());
    store.writeInt("Crystal", -42);
    store.writeString("TrovPlayedTime", "Жук 地下 😀");
    store.writeBool("isCurse", true);
    store.writeFloat("Tenth", 0.1f);
    const std::string before = readBytes(file());
    store.start(config());
    EXPECT_EQ(store.readInt("Crystal", 0), -42);
    EXPECT_EQ(store.readString("TrovPlayedTime", ""), "Жук 地下 😀");
    EXPECT_TRUE(store.readBool("isCurse", false));
    EXPECT_EQ(store.readFloat("Tenth", 0), 0.1f);
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_FALSE(log.contains("cannot"));
    EXPECT_FALSE(log.contains("starts empty"));
    EXPECT_TRUE(setAside().empty());
}

// A file scrambled with a different key is treated like a damaged one. It is renamed with its
// bytes intact, and a new empty store is written under the original name with the new key.
TEST_F(SaveStoreTest, FileOfAnotherKeyIsSetAsideAndTheStoreStartsEmpty) {
    store.start(config("Gloomwarden"));
    store.writeInt("Crystal", 50);
    const std::string written = readBytes(file());
    // Drops the messages of the first start, so the check below can only match one logged by the
    // second.
    log.clear();

    store.start(config("Shadowspire"));
    EXPECT_TRUE(log.contains("Save store: the file"));
    EXPECT_EQ(store.readInt("Crystal", 0), 0);
    const auto aside = setAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), written); // kept whole, under a new name
    EXPECT_EQ(fileText("Shadowspire"), kEmptyStoreText);
}

// Fixes the format byte for byte. Tests that write and read back would still pass if both
// directions changed together, yet files already saved would then be unreadable.
TEST_F(SaveStoreTest, FileBytesAreExact) {
    struct Case {
        bool scramble;
        std::string key;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {false, "",
         R"({"StringData":[{"Key":"Name","Value":"Жук🙂"}],"IntData":[{"Key":"Crystal","Value":7}],)"
         R"("FloatData":[],"BoolData":[{"Key":"isFear","Value":true}]})"},
        {true, "Key",
         fromHex("30472a3f171025023d2a1118695f223047322e1c5b7147372a081c69495b1d04153e005b7147d1afd088d19ff0a"
                 "188894704"
                 "16495b020b0d0f040d2a4743101e5b000000695f5b08170038111827475569331827101c695f4e3638556923152"
                 "4040d0f"
                 "040d2a474310385569271624093d2a1118695f223047322e1c5b71471038231c2a175b67472f2a090c2e47433f1"
                 "70c2e18"
                 "2436")},
    };
    for (const auto& c : cases) {
        // A folder per case, so the second store doesn't find the file the first one wrote with
        // other settings.
        test::TempFolder own;
        SaveStoreConfig cfg;
        cfg.folder = own.path();
        cfg.fileName = "Murkhold.txt";
        cfg.scramble = c.scramble;
        cfg.scrambleKey = c.key;
        SaveStore s;
        s.start(cfg);
        // The emoji takes two UTF-16 units and so uses up two places of the repeating key, while
        // each Cyrillic letter uses one. Counting characters or bytes instead would shift the key
        // for the text that follows.
        s.writeString("Name", "Жук🙂");
        s.writeInt("Crystal", 7);
        s.writeBool("isFear", true);
        EXPECT_EQ(readBytes(cfg.fullPath()), c.expected) << "scramble " << c.scramble;
    }
}

TEST_F(SaveStoreTest, EmptyStoreUnderTheGameKeyIsExact) {
    store.start(config());
    EXPECT_EQ(readBytes(file()),
              fromHex("3c4e3c1b1f1e0f1520041a264e5534305b433b0a112a26180e4d572c3c5e462302280d1b2b"
                      "0c0300505e3e336b4e2d00021b251310044c7d373212"));
}

// A save that dies after the temporary file is written but before the rename, or fills the disk halfway.
TEST_F(SaveStoreTest, InterruptedSaveLeavesThePreviousFileWhole) {
    // Both faults must leave the old file whole, but they differ in what stays behind:
    // StopBeforeRename leaves a finished temporary file per write, here two, while WriteFails
    // leaves none.
    for (const ReplaceFault fault : {ReplaceFault::StopBeforeRename, ReplaceFault::WriteFails}) {
        test::TempFolder own;
        SaveStoreConfig cfg = config();
        cfg.folder = own.path();
        SaveStore s;
        s.start(cfg);
        s.writeInt("Crystal", 1);
        const std::string before = readBytes(cfg.fullPath());
        log.clear();

        setReplaceFaultForTesting(fault);
        s.writeInt("Crystal", 2);
        s.writeInt("Gold", 3);
        setReplaceFaultForTesting(ReplaceFault::None);

        EXPECT_TRUE(log.contains("cannot save"));
        EXPECT_EQ(readBytes(cfg.fullPath()), before);
        EXPECT_EQ(s.readInt("Crystal", 0), 2); // memory keeps the change
        // A lambda, because the folder is listed anew at each call: after the failed writes, after
        // the next launch and after the last save.
        const auto temporaries = [&] { return test::filesStartingWith(own.path(), "Murkhold.txt.tmp"); };
        EXPECT_EQ(temporaries().size(), fault == ReplaceFault::StopBeforeRename ? 2u : 0u); // one per write

        log.clear();
        // At this point s still holds Crystal 2 and Gold 3 in memory, while the file says Crystal
        // 1. The new store knows only the file, so it must read 1.
        SaveStore afterCrash; // a later launch reads the previous file and clears the stray temporary files
        afterCrash.start(cfg);
        EXPECT_EQ(afterCrash.readInt("Crystal", 0), 1);
        EXPECT_TRUE(test::setAsideIn(own.path()).empty());
        EXPECT_TRUE(temporaries().empty());
        EXPECT_EQ(log.contains("left by a save that was cut off"), fault == ReplaceFault::StopBeforeRename);

        // A save writes the whole store, not just the changed key. This one write of Level
        // therefore also carries Crystal 2 and Gold 3, whose own saves failed.
        s.writeInt("Level", 4); // the next write saves everything memory holds
        SaveStore later;
        later.start(cfg);
        EXPECT_EQ(later.readInt("Crystal", 0), 2);
        EXPECT_EQ(later.readInt("Gold", 0), 3);
        EXPECT_EQ(later.readInt("Level", 0), 4);
        EXPECT_TRUE(temporaries().empty());
    }
}

// The disk is full for a while: writes fail, memory keeps them, and a later scene keeps memory too.
TEST_F(SaveStoreTest, FailedWriteLosesNothingInMemoryNorOnRestart) {
    // Follows one store through a failing disk and back. The file stays at Crystal 5 while memory
    // moves on to 6, and hasUnsavedChanges() reports the gap until a save succeeds.
    store.start(config());
    store.writeInt("Crystal", 5);
    const std::string before = readBytes(file());
    setReplaceFaultForTesting(ReplaceFault::WriteFails);

    store.writeInt("Crystal", 6);
    store.writeString("Language", "Polski");
    EXPECT_TRUE(log.contains("cannot save"));
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_TRUE(store.hasUnsavedChanges());

    // Reading the file again here would bring Crystal back to 5 and lose Language, so start must
    // keep memory while changes are unsaved.
    store.start(config()); // the next scene starts the store again: the unsaved changes stay
    EXPECT_EQ(store.readInt("Crystal", 0), 6);
    EXPECT_EQ(store.readString("Language", ""), "Polski");

    setReplaceFaultForTesting(ReplaceFault::None);
    store.writeInt("Crystal", 6); // unchanged value, but the file still lacks it
    EXPECT_FALSE(store.hasUnsavedChanges());
    // Language wasn't written again after the fault was lifted. Finding it in the file shows that
    // the save triggered by Crystal covered it as well.
    SaveStore other;
    other.start(config());
    EXPECT_EQ(other.readInt("Crystal", 0), 6);
    EXPECT_EQ(other.readString("Language", ""), "Polski");
}

TEST_F(SaveStoreTest, ReadOnlyFolderWriteIsLoggedAndKeptInMemory) {
    // Permission bits don't stop root, so the save would succeed and the checks below would fail.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    store.start(config());
    store.writeInt("Crystal", 5);
    const std::string before = readBytes(file());
    // Read and execute still let the test open the existing file, but without write permission no
    // new file can be created in the folder or renamed there.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    store.writeInt("Crystal", 6);
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_TRUE(log.contains("cannot save"));
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_EQ(store.readInt("Crystal", 0), 6);
}

// Writes made before start are dropped, not queued: after start, Crystal reads 0 and not 99, and
// the file holds the empty store. The log is cleared in between so that the read has to produce
// its own message.
TEST_F(SaveStoreTest, BeforeStartEverythingIsRefusedAndNothingChanges) {
    store.writeInt("Crystal", 99);
    store.writeBool("isFear", true);
    EXPECT_TRUE(log.contains("must be started first"));
    log.clear();
    EXPECT_EQ(store.readInt("Crystal", 3), 3);
    EXPECT_TRUE(log.contains("must be started first"));
    EXPECT_FALSE(store.save());

    store.start(config());
    EXPECT_EQ(store.readInt("Crystal", 0), 0);
    EXPECT_FALSE(store.readBool("isFear", false));
    EXPECT_EQ(fileText(), kEmptyStoreText);
}

// A name so long that no ".corrupt-..." name fits beside it: the unreadable file can't be moved, so it
// must never be overwritten; the store keeps its data in memory.
TEST_F(SaveStoreTest, UnreadableFileThatCannotBeMovedIsNeverOverwritten) {
    SaveStoreConfig cfg = config();
    // Many file systems allow 255 bytes per name. The 240 letters fit, but ".corrupt-" adds 9 and
    // the time stamp 15, which makes 264.
    cfg.fileName = std::string(240, 'm');
    writeBytes(cfg.fullPath(), "not a store");
    store.start(cfg);
    store.writeInt("Crystal", 8);
    EXPECT_TRUE(log.contains("cannot move the damaged file"));
    EXPECT_EQ(readBytes(cfg.fullPath()), "not a store");
    EXPECT_EQ(store.readInt("Crystal", 0), 8);
}

// Calls moveFileAside directly. Its names carry a time stamp in whole seconds, so two files set
// aside within one second would collide without a counter.
TEST_F(SaveStoreTest, TakenAsideNameGetsACounter) {
    const fs::path damaged = folder.path() / "Murkhold.txt";
    std::vector<fs::path> occupied;
    // The clock may tick between this loop and the call below. With the names of both seconds
    // taken, the call meets an occupied name either way.
    for (int offset = 0; offset <= 1; ++offset) { // this second and the next: both names are taken
        const std::time_t t = std::time(nullptr) + offset;
        std::tm parts{};
        // The stamp is in UTC, as in the names moveFileAside builds; local time would occupy names
        // it doesn't try.
        gmtime_r(&t, &parts);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
        occupied.push_back(folder.path() / ("Murkhold.txt.corrupt-" + std::string(stamp)));
        writeBytes(occupied.back(), "older");
    }
    writeBytes(damaged, "damaged");
    std::string error;
    const auto aside = moveFileAside(damaged, error);
    ASSERT_TRUE(aside.has_value()) << error;
    EXPECT_EQ(aside->string().substr(aside->string().size() - 2), "-2");
    EXPECT_EQ(readBytes(*aside), "damaged");
    // A POSIX rename silently replaces an existing target, so the older files are checked for
    // their content, not just for being there.
    for (const auto& p : occupied)
        EXPECT_EQ(readBytes(p), "older");
}

// JSON has no notation for infinity. The refused write must leave the earlier value in place, so
// Zoom is still -1.25e-3 after the second start.
TEST_F(SaveStoreTest, FloatsRoundTripAndNonFiniteIsRefused) {
    store.start(config());
    store.writeFloat("Zoom", -1.25e-3f);
    store.writeFloat("Zoom", std::numeric_limits<float>::infinity());
    EXPECT_TRUE(log.contains("refused"));
    store.start(config());
    EXPECT_EQ(store.readFloat("Zoom", 0), -1.25e-3f);
}

// Turning autoSave off delays the writes, not the first file: start has already put the empty
// store on disk, which is what the file still shows before save() is called.
TEST_F(SaveStoreTest, WithoutAutoSaveWritesWaitForSave) {
    SaveStoreConfig cfg = config();
    cfg.autoSave = false;
    store.start(cfg);
    store.writeInt("Crystal", 3);
    EXPECT_EQ(fileText(), kEmptyStoreText);
    EXPECT_TRUE(store.save());
    EXPECT_EQ(fileText(),
              R"({"StringData":[],"IntData":[{"Key":"Crystal","Value":3}],"FloatData":[],"BoolData":[]})");
}

TEST_F(SaveStoreTest, MissingFolderIsCreated) {
    SaveStoreConfig cfg = config();
    // Two levels are missing, so creating just the last folder would not be enough.
    cfg.folder = folder.path() / "deeper" / "still";
    store.start(cfg);
    store.writeInt("Crystal", 1);
    EXPECT_TRUE(fs::exists(cfg.fullPath()));
}

} // namespace
} // namespace mk

namespace mk {
namespace {

// Batches nest. The end of the inner one must not save, because the outer one is still open; the
// single save happens when the outer one is destroyed, and brings all three writes to the file.
TEST_F(SaveStoreTest, ABatchSavesItsWritesTogetherWhenTheLastBatchEnds) {
    store.start(config());
    {
        // The batch needs a name: an unnamed temporary would be destroyed at the end of this
        // statement, and the writes below would be saved one by one.
        const SaveStore::Batch outer(store);
        store.writeInt("Level", 0);
        store.writeString("Relic_0", "4");
        {
            const SaveStore::Batch inner(store);
            store.writeInt("Gold", 0);
        }
        EXPECT_EQ(fileText(), kEmptyStoreText) << "nothing reaches the file while a batch is open";
        EXPECT_TRUE(store.hasUnsavedChanges());
        EXPECT_EQ(store.readString("Relic_0", ""), "4") << "reads see the writes at once";
    }
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_EQ(fileText(),
              R"({"StringData":[{"Key":"Relic_0","Value":"4"}],"IntData":[{"Key":"Level","Value":0},)"
              R"({"Key":"Gold","Value":0}],"FloatData":[],"BoolData":[]})");
    store.writeInt("Gold", 3); // after the batch every write saves again
    EXPECT_NE(fileText().find(R"({"Key":"Gold","Value":3})"), std::string::npos);
}

} // namespace
} // namespace mk
