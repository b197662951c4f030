/*
 * Checks that waking the setup component starts the shared SaveStore from the shared program
 * settings, and that waking another one later keeps the stored values. Settings and store are both
 * process-wide, so the fixture points the data folder at a temporary one before each test and puts
 * the settings back afterwards.
 */
#include "game/support/SaveStoreSetup.h"
#include "engine/store/Scramble.h"
#include "engine/store/StoreTestSupport.h"
#include "game/support/SaveKeys.h"
#include <gtest/gtest.h>

namespace mk {
namespace {

// Calls the wake hook the way the engine does when the object first becomes active.
struct WakingSetup : SaveStoreSetup {
    using SaveStoreSetup::awake;
};

class SaveStoreSetupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = ProgramSettings::shared();
        ProgramSettings::shared().dataFolder = folder.path();
    }
    void TearDown() override { ProgramSettings::shared() = saved; }

    test::TempFolder folder;
    ProgramSettings saved;
};

TEST_F(SaveStoreSetupTest, WakingStartsTheSharedStoreOnTheScrambledFile) {
    WakingSetup setup;
    setup.awake();
    SaveStore& store = SaveStore::shared();
    ASSERT_TRUE(store.isStarted());
    EXPECT_EQ(store.config().fullPath(), folder.path() / "Murkhold.txt");
    EXPECT_TRUE(store.config().autoSave);
    EXPECT_TRUE(store.config().scramble);
    EXPECT_EQ(store.readInt(keys::Crystal, 0), 0);
    // The file already exists with four empty lists, and reading a missing key with a fallback has
    // added nothing to it. If unscrambling fails, value_or gives an empty text and the comparison
    // fails.
    const auto text =
        unscrambleText(test::readBytes(folder.path() / "Murkhold.txt"), toUtf16Units("Gloomwarden"));
    EXPECT_EQ(text.value_or(""), R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[]})");
}

TEST_F(SaveStoreSetupTest, WakingInALaterSceneChangesNoValue) {
    WakingSetup first;
    first.awake();
    SaveStore::shared().writeInt(keys::Crystal, 140);
    SaveStore::shared().writeString(keys::relicSlot(0), "3");
    // A separate component, as a new scene would bring, so the values can only survive in the
    // shared store.
    WakingSetup inTheNextScene;
    inTheNextScene.awake();
    EXPECT_EQ(SaveStore::shared().readInt(keys::Crystal, 0), 140);
    EXPECT_EQ(SaveStore::shared().readString(keys::relicSlot(0), ""), "3");
}

} // namespace
} // namespace mk
