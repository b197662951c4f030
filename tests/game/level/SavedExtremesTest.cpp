// A hostile save: INT_MAX, INT_MIN and -1 in every integer key the game reads, one at a time. The level
// still starts and deals without a crash, a runaway loop or undefined behaviour (the sanitizer build runs
// this too), and every key it reads has its range in the catalogue. The main menu's rows are in
// tests/game/menu/MenuSavedExtremesTest.cpp.
#include "LevelFixture.h"
#include "engine/platform/Log.h"
#include "game/level/content/LevelContentRules.h"
#include "game/support/SavedExtremeCases.h"
#include "game/support/SavedInt.h"
#include <climits>

namespace mk::test {
namespace {

class SavedExtremesTest : public LevelFixture, public ::testing::WithParamInterface<ExtremeCase> {};

TEST_P(SavedExtremesTest, TheSceneStillStarts) {
    const ExtremeCase& c = GetParam();
    RunSetup run;
    run.hand = {{CardType::weapon, 2, 3, "Weapon/w1"}, {CardType::food, 4, 0}};
    writeRun(run);
    save(c.key, c.value);
    LogCapture log;
    Random::shared().seed(run.seed);
    loadLevel();
    frames(240); // the deal and the veil
    EXPECT_LE(dungeon->allHandCards.size(), 5u);
    EXPECT_LE(dungeon->allDeckCards.size(), 15u);
    EXPECT_FALSE(log.contains("has no range in the key catalogue"));
    EXPECT_LT(log.lines().size(), 200u) << "a runaway count fills the log";
}

INSTANTIATE_TEST_SUITE_P(EveryIntegerKey, SavedExtremesTest, ::testing::ValuesIn(extremeCases()),
                         [](const ::testing::TestParamInfo<ExtremeCase>& info) {
                             return extremeCaseName(info.param);
                         });

class HostileSaveTest : public LevelFixture {};

// Counts of a hostile save, with what the player sees afterwards.
TEST_F(HostileSaveTest, HugeCountsInTheSaveAreCutToWhatTheLevelHolds) {
    RunSetup run;
    run.hand = {{CardType::weapon, 2, 3}, {CardType::food, 4, 0}};
    writeRun(run);
    save(keys::RelicCount, INT_MAX);
    save(keys::CountHandCards, INT_MAX);
    LogCapture log;
    Random::shared().seed(run.seed);
    loadLevel();
    ASSERT_TRUE(stepUntilFree(900));
    EXPECT_LE(dungeon->allHandCards.size(), 5u);
    EXPECT_TRUE(log.contains("\"RelicCount\" holds 2147483647, outside 0 to 27; 27 is used"));
    EXPECT_TRUE(log.contains("\"CountHandCards\" holds 2147483647, outside 0 to 10; 10 is used"));
    EXPECT_LT(log.lines().size(), 100u);
}

// Floor numbers stop at 30, which the floor line names as the boss; the upgrades at their highest level.
TEST_F(HostileSaveTest, AFloorBeyondTheLastIsNamedTheBossFloor) {
    RunSetup run;
    run.floor = 3;
    writeRun(run);
    save(keys::Level, INT_MAX);
    for (std::string_view upgrade : kUpgradeKeys)
        save(upgrade, INT_MAX);
    LogCapture log;
    Random::shared().seed(run.seed);
    loadLevel();
    ASSERT_TRUE(stepUntilFree(900));
    EXPECT_EQ(hero->currentLevel->text, localized("Localization.boss"));
    EXPECT_TRUE(log.contains("\"Level\" holds 2147483647, outside 0 to 30; 30 is used"));
    EXPECT_TRUE(log.contains("\"UpdateWeapon\" holds 2147483647, outside 0 to 3; 3 is used"));
}

} // namespace
} // namespace mk::test
