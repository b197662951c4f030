// Every integer the game reads from the save is clamped to what the game can hold, with one log line
// naming the key; values inside the range read as stored.
#include "game/support/SavedInt.h"
#include "engine/platform/Log.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreTestSupport.h"
#include "game/level/CardEnums.h"
#include "game/level/HeroEnums.h"
#include "game/level/RelicType.h"
#include "game/level/content/LevelContentRules.h"
#include "game/support/SaveKeys.h"
#include <climits>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace mk {
namespace {

class SavedIntTest : public ::testing::Test {
  protected:
    SavedIntTest() { SaveStore::shared().start(test::storeConfigIn(folder.path())); }
    test::TempFolder folder;
    LogCapture log;
};

// The key a range covers: numbered keys with a number after their word.
std::string keyOf(const SavedIntRange& range, int number) {
    return range.numbered ? keys::numbered(range.key, number) : std::string(range.key);
}

TEST_F(SavedIntTest, EveryKeyClampsTheIntLimitsAndMinusOne) {
    int value = 0;
    for (const SavedIntRange& range : savedIntRanges()) {
        for (const int number : {0, 12}) {
            const std::string key = keyOf(range, number);
            for (const int stored : {INT_MAX, INT_MIN, -1, 0, 1}) {
                SaveStore::shared().writeInt(key, stored);
                log.clear();
                value = readSavedInt(key);
                const bool inside = stored >= range.lowest && stored <= range.highest;
                const int nearest = stored < range.lowest ? range.lowest : range.highest;
                EXPECT_EQ(value, inside                  ? stored
                                 : range.zeroWhenOutside ? 0
                                                         : nearest)
                    << key << " holding " << stored;
                if (inside) {
                    EXPECT_TRUE(log.lines().empty()) << key << " holding " << stored;
                } else {
                    ASSERT_EQ(log.lines().size(), 1u) << key << " holding " << stored;
                    EXPECT_EQ(log.lines()[0], "Save store: \"" + key + "\" holds " + std::to_string(stored) +
                                                  ", outside " + std::to_string(range.lowest) + " to " +
                                                  std::to_string(range.highest) + "; " +
                                                  std::to_string(value) + " is used");
                }
            }
            if (!range.numbered) break; // the number matters only to numbered keys
        }
    }
}

TEST_F(SavedIntTest, AKeyIsNamedOnceForEachValueItHolds) {
    SaveStore::shared().writeInt(keys::RelicCount, INT_MAX);
    log.clear();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(readSavedInt(keys::RelicCount), kRelicTypeCount);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(SaveStore::shared().readInt(keys::RelicCount, 0), INT_MAX)
        << "the save itself is left as it is";
}

TEST_F(SavedIntTest, AKeyTheCatalogueLacksIsReadAsStoredAndNamed) {
    SaveStore::shared().writeInt("SomethingNew", INT_MAX);
    EXPECT_EQ(readSavedInt("SomethingNew"), INT_MAX);
    EXPECT_TRUE(log.contains("\"SomethingNew\" has no range in the key catalogue"));
    log.clear();
    EXPECT_EQ(readSavedInt("OtherNew", 0, 3), 0);
    EXPECT_TRUE(log.contains("\"OtherNew\" has no range in the key catalogue; it is read within 0 to 3"));
    EXPECT_FALSE(savedIntRange("RelicCountPlayCard").has_value()) << "a numbered key needs its number";
    EXPECT_FALSE(savedIntRange("RelicCountPlayCard-1").has_value());
    EXPECT_TRUE(savedIntRange("RelicCount").has_value());
}

// The ranges are what the game's own tables hold.
TEST_F(SavedIntTest, RangesMatchTheGamesTables) {
    const auto highest = [](std::string_view key) { return savedIntRange(key).value().highest; };
    EXPECT_EQ(highest(keys::Hero), kHeroTypeCount - 1);
    EXPECT_EQ(highest(keys::AllHeroes), kHeroTypeCount - 1);
    EXPECT_EQ(highest(keys::RelicCount), kRelicTypeCount);
    EXPECT_EQ(highest(keys::handCardType(0)), kCardTypeCount - 1);
    EXPECT_EQ(highest(keys::Level), kFloorCount); // the floor line names the boss from floor number 30 on
    for (std::string_view upgrade : kUpgradeKeys)
        EXPECT_EQ(highest(upgrade), 3) << upgrade;
}

// Every integer the game reads from the save goes through the clamped read: a plain store read anywhere
// else in the game's code would bring back the unbounded counts.
TEST(SavedIntReads, TheGameReadsNoIntegerPastTheClamp) {
    const std::filesystem::path gameCode = std::filesystem::path(MURKHOLD_CONTENT_DIR).parent_path() / "game";
    std::vector<std::string> plainReads;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(gameCode)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        if (entry.path().filename() == "SavedInt.cpp") continue;
        const std::string text = test::readBytes(entry.path());
        for (std::size_t at = text.find("readInt("); at != std::string::npos;
             at = text.find("readInt(", at + 1))
            plainReads.push_back(std::filesystem::relative(entry.path(), gameCode).string() + " at byte " +
                                 std::to_string(at));
    }
    EXPECT_TRUE(plainReads.empty()) << "read saved integers with readSavedInt: "
                                    << ::testing::PrintToString(plainReads);
}

} // namespace
} // namespace mk
