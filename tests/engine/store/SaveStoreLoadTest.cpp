// Damaged save files of every kind: the store never crashes, never loses the original (it is moved
// aside byte for byte) and starts empty.
#include "StoreTestSupport.h"
#include "engine/platform/Log.h"
#include "engine/store/SaveStore.h"
#include "engine/store/Scramble.h"
#include <gtest/gtest.h>
#include <random>

namespace mk {
namespace {
namespace fs = std::filesystem;
using test::kEmptyStoreText;
using test::readBytes;
using test::writeBytes;

// Has to equal the key in the config that storeConfigIn gives; otherwise the valid file would be
// set aside and the damaged texts would fail for the wrong reason.
constexpr const char* key = "Gloomwarden";
// Holds one entry of each kind. Crystal and Language differ from the defaults that startOn asks
// for, so a value leaking out of a damaged copy would be noticed. The text mixes characters of
// two, three and four UTF-8 bytes.
constexpr const char* validText =
    R"({"StringData":[{"Key":"Language","Value":"Русский 地下 😀"}],"IntData":[{"Key":"Crystal","Value":12}],)"
    R"("FloatData":[{"Key":"Zoom","Value":1.5}],"BoolData":[{"Key":"isFear","Value":true}]})";

std::string scrambled(const std::string& text) {
    return scrambleText(text, toUtf16Units(key));
}

// Starts a store on a file holding `bytes`. A file that loads leaves no trace; one that doesn't is
// logged, kept whole under a new name, and replaced by an empty store. Gives whether it loaded.
bool startOn(const std::string& bytes, const std::string& what) {
    // A new folder for each call, so files set aside by an earlier case are not counted here.
    test::TempFolder folder;
    const SaveStoreConfig cfg = test::storeConfigIn(folder.path());
    writeBytes(cfg.fullPath(), bytes);
    // Must exist before start, since the message about the damage is logged while the store loads.
    LogCapture log;
    SaveStore store;
    store.start(cfg);
    EXPECT_TRUE(store.isStarted()) << what;
    const auto aside = test::setAsideIn(folder.path());
    // Whether anything was set aside is the sole sign of the outcome: callers that expect a load
    // or a refusal check the result, the others rely on the checks made in here.
    if (aside.empty()) {
        EXPECT_EQ(readBytes(cfg.fullPath()), bytes) << what; // loading never rewrites a good file
        return true;
    }
    EXPECT_EQ(aside.size(), 1u) << what;
    EXPECT_EQ(readBytes(aside[0]), bytes) << what;
    EXPECT_TRUE(log.contains("the store starts empty")) << what;
    // Getting the defaults back shows that entries read before the damage was met are not kept.
    EXPECT_EQ(store.readInt("Crystal", 0), 0) << what;
    EXPECT_EQ(store.readString("Language", ""), "") << what;
    // The empty store is on disk right after start, before any write. If the bytes cannot be
    // unscrambled, value_or turns that into a plain mismatch.
    EXPECT_EQ(unscrambleText(readBytes(cfg.fullPath()), toUtf16Units(key)).value_or(""), kEmptyStoreText)
        << what;
    store.writeInt("Crystal", 1); // and it works on as usual
    EXPECT_EQ(store.readInt("Crystal", 0), 1) << what;
    return false;
}

// The bytes up to and with the first lead byte of a multi-byte sequence.
std::string cutInsideASequence(const std::string& bytes) {
    // Lead bytes are 0xC0 and up, continuation bytes 0x80 to 0xBF and ASCII lies below. The cast
    // matters where char is signed: 0xD0 would be -48 there and never match. For "a\xD0\xA0" the
    // result is "a\xD0", a sequence without its end.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0xC0) return bytes.substr(0, i + 1);
    // This marks the test as failed but does not stop it, so a value still has to be returned.
    ADD_FAILURE() << "no multi-byte sequence";
    return bytes;
}

TEST(SaveStoreLoad, ValidFileLoads) {
    EXPECT_TRUE(startOn(scrambled(validText), "valid"));
}

TEST(SaveStoreLoad, DamagedFilesAreSetAside) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // These are scrambled properly, so the fault lies in the text and not in the key. The number
    // cases sit around the limits: 2147483648 and -2147483649 are one step outside a 32-bit int,
    // while 1e39 fits a double but not a float (largest about 3.4e38) and 1e999 fits neither.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"empty file", ""},
        {"not JSON", "this is no save"},
        {"bare value", "42"},
        {"array at the top", "[]"},
        {"deep nesting", deep},
        {"deep nesting in a list", R"({"StringData":[)" + deep + "]}"},
        {"empty object", "{}"},
        {"missing BoolData", R"({"StringData":[],"IntData":[],"FloatData":[]})"},
        {"unknown member", R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[],"Extra":[]})"},
        {"repeated member", R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[],"IntData":[]})"},
        {"list is an object", R"({"StringData":{},"IntData":[],"FloatData":[],"BoolData":[]})"},
        {"list is a number", R"({"StringData":[],"IntData":3,"FloatData":[],"BoolData":[]})"},
        {"items are numbers", R"({"StringData":[],"IntData":[1,2],"FloatData":[],"BoolData":[]})"},
        {"items are arrays", R"({"StringData":[],"IntData":[[]],"FloatData":[],"BoolData":[]})"},
        {"entry without Value", R"({"StringData":[],"IntData":[{"Key":"a"}],"FloatData":[],"BoolData":[]})"},
        {"entry without Key", R"({"StringData":[],"IntData":[{"Value":1}],"FloatData":[],"BoolData":[]})"},
        {"entry with extra member",
         R"({"StringData":[],"IntData":[{"Key":"a","Value":1,"Note":0}],"FloatData":[],"BoolData":[]})"},
        {"entry with Key twice",
         R"({"StringData":[],"IntData":[{"Key":"a","Key":"b","Value":1}],"FloatData":[],"BoolData":[]})"},
        {"Key is a number",
         R"({"StringData":[],"IntData":[{"Key":5,"Value":1}],"FloatData":[],"BoolData":[]})"},
        {"Key is null",
         R"({"StringData":[],"IntData":[{"Key":null,"Value":1}],"FloatData":[],"BoolData":[]})"},
        {"string Value is a number",
         R"({"StringData":[{"Key":"a","Value":1}],"IntData":[],"FloatData":[],"BoolData":[]})"},
        {"int Value is a string",
         R"({"StringData":[],"IntData":[{"Key":"a","Value":"1"}],"FloatData":[],"BoolData":[]})"},
        {"int Value is a fraction",
         R"({"StringData":[],"IntData":[{"Key":"a","Value":1.5}],"FloatData":[],"BoolData":[]})"},
        {"int Value beyond 32 bits",
         R"({"StringData":[],"IntData":[{"Key":"a","Value":2147483648}],"FloatData":[],"BoolData":[]})"},
        {"int Value below 32 bits",
         R"({"StringData":[],"IntData":[{"Key":"a","Value":-2147483649}],"FloatData":[],"BoolData":[]})"},
        {"int Value beyond 64 bits",
         R"({"StringData":[],"IntData":[{"Key":"a","Value":99999999999999999999}],"FloatData":[],"BoolData":[]})"},
        {"float Value is true",
         R"({"StringData":[],"IntData":[],"FloatData":[{"Key":"a","Value":true}],"BoolData":[]})"},
        {"float Value beyond float range",
         R"({"StringData":[],"IntData":[],"FloatData":[{"Key":"a","Value":1e39}],"BoolData":[]})"},
        {"float Value beyond double range",
         R"({"StringData":[],"IntData":[],"FloatData":[{"Key":"a","Value":1e999}],"BoolData":[]})"},
        {"bool Value is 1",
         R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[{"Key":"a","Value":1}]})"},
        {"bool Value is null",
         R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[{"Key":"a","Value":null}]})"},
        {"trailing text", std::string(kEmptyStoreText) + "x"},
        {"two objects", std::string(kEmptyStoreText) + kEmptyStoreText},
        {"comment", std::string("/*c*/") + kEmptyStoreText},
    };
    for (const auto& [what, text] : texts)
        EXPECT_FALSE(startOn(scrambled(text), what)) << what;

    // These go to disk as they are, without scrambling, so the fault lies in the bytes themselves.
    // The NUL case is built from a count because a string literal would end at its first NUL.
    const std::vector<std::pair<std::string, std::string>> raw = {
        {"unscrambled store", kEmptyStoreText}, // read with scrambling on: the wrong key, in effect
        {"not WTF-8", "\xFF\xFE\x80"},
        {"cut inside a sequence", cutInsideASequence(scrambled(validText))},
        {"byte-order mark and store", "\xEF\xBB\xBF" + scrambled(kEmptyStoreText)},
        {"NUL bytes", std::string(64, '\0')},
    };
    for (const auto& [what, bytes] : raw)
        EXPECT_FALSE(startOn(bytes, what)) << what;
}

TEST(SaveStoreLoad, EveryTruncationIsSetAside) {
    const std::string whole = scrambled(validText);
    // Length 0 is the empty file, and the whole file is never reached. Even the longest cut loses
    // the closing brace, so no prefix can pass as a complete store. Steps of 3 keep down the
    // number of stores started.
    for (std::size_t length = 0; length < whole.size(); length += 3)
        EXPECT_FALSE(startOn(whole.substr(0, length), "cut at " + std::to_string(length)));
}

TEST(SaveStoreLoad, RandomBytesAndFlippedBytesNeverLoseTheFile) {
    // The fixed seed gives the same sequence on every run, so the round named in a failure can be
    // repeated. Adding or removing a draw changes all the rounds after it.
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        // Between 0 and 299 bytes, so an empty file may come up too.
        std::string bytes(random() % 300, '\0');
        for (char& b : bytes)
            b = char(random());
        startOn(bytes, "random bytes " + std::to_string(round)); // loads or is set aside; never lost
    }
    const std::string whole = scrambled(validText);
    for (int round = 0; round < 60; ++round) {
        std::string bytes = whole;
        // Flips one bit of one byte. That can land inside a string value and still leave a valid
        // save, so neither outcome is demanded; startOn checks that the original bytes survive in
        // both.
        bytes[random() % bytes.size()] ^= char(1u << (random() % 8));
        startOn(bytes, "flipped bit " + std::to_string(round));
    }
}

// One byte over the cap is enough to be refused. The log text shows that the size was the reason,
// not the content.
TEST(SaveStoreLoad, HugeFileIsSetAsideUnread) {
    test::TempFolder folder;
    const SaveStoreConfig cfg = test::storeConfigIn(folder.path());
    writeBytes(cfg.fullPath(), "head");
    fs::resize_file(cfg.fullPath(), SaveStore::maxFileBytes + 1); // sparse: nothing real written
    LogCapture log;
    SaveStore store;
    store.start(cfg);
    EXPECT_TRUE(log.contains("over the limit of 262144 bytes (a real save is a few kilobytes)"));
    const auto aside = test::setAsideIn(folder.path());
    // An assertion that stops the test, because the lines below index the list and it would be
    // empty if nothing had been moved.
    ASSERT_EQ(aside.size(), 1u);
    // The full size and the four leading bytes stand in for a comparison of the whole content:
    // together they show that the file was moved and not cut or rewritten.
    EXPECT_EQ(fs::file_size(aside[0]), SaveStore::maxFileBytes + 1);
    std::ifstream in(aside[0], std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "head");
    EXPECT_EQ(store.readInt("Crystal", 0), 0);
}

TEST(SaveStoreLoad, FolderInPlaceOfTheFileIsSetAside) {
    test::TempFolder folder;
    const SaveStoreConfig cfg = test::storeConfigIn(folder.path());
    fs::create_directory(cfg.fullPath());
    // Something inside the folder shows that it is moved along with its content, not deleted or
    // recreated empty.
    writeBytes(cfg.fullPath() / "inside", "kept");
    SaveStore store;
    store.start(cfg);
    const auto aside = test::setAsideIn(folder.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0] / "inside"), "kept");
    // With the folder out of the way, start can put a real save file at the same path.
    EXPECT_TRUE(fs::is_regular_file(cfg.fullPath()));
}

} // namespace
} // namespace mk
