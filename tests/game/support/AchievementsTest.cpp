/*
 * Checks that a reported achievement ends up once in a record file, and that a single reporting
 * component survives scene loads. The tests enter at two levels: through SteamAchivements, which
 * also logs what was earned and stays silent on a handheld or phone build, and straight through
 * recordAchievement and readAchievements, where damaged and unreadable files are tried. Both
 * levels meet in the same file, so its bytes or its list of identifiers are what gets compared.
 */
#include "engine/platform/Log.h"
#include "engine/store/SaveFile.h"
#include "game/support/AchievementLog.h"
#include "game/support/SteamAchivements.h"
#include "game/support/SupportFixture.h"
#include <vector>

namespace mk {
namespace {

class AchievementsTest : public test::SupportTest {
  protected:
    static constexpr int kMenu = 0;
    SteamAchivements& makeAchievements() { return spawnWith<SteamAchivements>("SteamAchivements"); }
    std::filesystem::path file() const { return folder.path() / achievementsFileName; }
};

TEST_F(AchievementsTest, TheFirstObjectStaysAcrossLoadsAndLaterCopiesRemoveThemselves) {
    // Runs at each load of kMenu, so each load brings another object marked copy_value.
    engine.registerScene(kMenu, [](Engine& e) {
        auto object = std::make_unique<SceneObject>("SteamAchivements");
        object->addComponent<SteamAchivements>().achiveFirstKill = "copy_value";
        e.spawn(std::move(object));
    });
    engine.loadSceneNow(kMenu);
    host.step(engine);
    SteamAchivements* first = SteamAchivements::instance.get();
    ASSERT_NE(first, nullptr);
    Ref<SteamAchivements> kept = first;
    // Replaces the scene's value, so the check at the end can tell the survivor from a fresh copy.
    first->achiveFirstKill = "first_value";

    Ref<SteamAchivements> copy = &makeAchievements(); // a copy in the same scene
    engine.loadScene(kMenu);                          // and one in the next
    host.step(engine, 3);
    EXPECT_FALSE(copy);
    ASSERT_TRUE(kept);
    EXPECT_EQ(SteamAchivements::instance.get(), first);
    EXPECT_EQ(first->achiveFirstKill, "first_value");
    int objects = 0;
    // Each comparison adds 0 or 1, so one copy still among the roots would make the sum 2.
    for (const auto& root : engine.roots())
        objects += root->name == "SteamAchivements";
    EXPECT_EQ(objects, 1);
}

TEST_F(AchievementsTest, ADesktopRecordsEachIdentifierOnce) {
    SteamAchivements& achievements = makeAchievements();
    LogCapture log;
    achievements.UnlockAchievement(achievements.achiveFirstKill);
    // The whole bytes are kept, so even a rewrite of the same list in another layout would show.
    const std::string afterFirst = test::readBytes(file());
    achievements.UnlockAchievement(achievements.achiveFirstKill);
    EXPECT_EQ(test::readBytes(file()), afterFirst) << "reporting again writes nothing new";
    achievements.UnlockAchievement(achievements.achiveBossOgre);
    EXPECT_EQ(readAchievements(folder.path()), (std::vector<std::string>{"first_blood", "boss_ogre"}));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"achievement earned: first_blood", "achievement earned: boss_ogre"}));
    EXPECT_TRUE(test::filesStartingWith(folder.path(), "achievements.json.").empty()) << "no temporary left";
}

TEST_F(AchievementsTest, ThePhoneBuildReportsNothing) {
    struct PhoneHost : HeadlessHost {
        using HeadlessHost::HeadlessHost;
        bool desktopBuild = true;
        bool isDesktopBuild() const override { return desktopBuild; }
    };
    struct Case {
        const char* what;
        bool handheld;
        bool desktopBuild;
    };
    // Each case changes one condition alone: a handheld running a desktop build, then a build that
    // is not desktop on a device that is not handheld. Either must be enough to silence the
    // report.
    for (const Case& c : {Case{"handheld", true, true}, Case{"phone build", false, false}}) {
        SCOPED_TRACE(c.what);
        // A new folder per case keeps the empty check of the second independent of the first.
        test::TempFolder phoneFolder;
        PhoneHost phone(phoneFolder.path());
        phone.handheld = c.handheld;
        phone.desktopBuild = c.desktopBuild;
        Engine phoneEngine(phone);
        auto object = std::make_unique<SceneObject>("SteamAchivements");
        SteamAchivements& achievements = object->addComponent<SteamAchivements>();
        phoneEngine.spawn(std::move(object));
        LogCapture log;
        achievements.UnlockAchievement(achievements.achiveFirstKill);
        EXPECT_TRUE(log.lines().empty());
        EXPECT_TRUE(std::filesystem::is_empty(phoneFolder.path()));
    }
}

TEST_F(AchievementsTest, ADamagedRecordIsMovedAsideAndANewOneStarted) {
    test::writeBytes(file(), "not json at all");
    LogCapture log;
    // Damage does not make recording fail: the old bytes move to the aside file and the new list
    // holds key_door alone.
    EXPECT_TRUE(recordAchievement(folder.path(), "key_door"));
    EXPECT_EQ(readAchievements(folder.path()), std::vector<std::string>{"key_door"});
    const auto aside = test::filesStartingWith(folder.path(), "achievements.json.corrupt");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::readBytes(aside[0]), "not json at all");
}

TEST_F(AchievementsTest, ARecordThatCannotBeReadNowIsLeftAlone) {
    const std::string earned = "{\"earned\": [\"first_blood\"]}\n";
    test::writeBytes(file(), earned);
    LogCapture log;
    setReadFaultForTesting(ReadFault::OpenDenied);
    EXPECT_FALSE(recordAchievement(folder.path(), "key_door"));
    // Must come before the last recording, which expects a normal read. The EXPECT above lets the
    // test reach this line even when it fails.
    setReadFaultForTesting(ReadFault::None);
    EXPECT_TRUE(log.contains("it is left as it is"));
    EXPECT_EQ(test::readBytes(file()), earned);
    EXPECT_TRUE(test::filesStartingWith(folder.path(), "achievements.json.corrupt").empty());
    EXPECT_TRUE(recordAchievement(folder.path(), "key_door")); // readable again: recorded beside the old
    EXPECT_EQ(readAchievements(folder.path()), (std::vector<std::string>{"first_blood", "key_door"}));
}

} // namespace
} // namespace mk
