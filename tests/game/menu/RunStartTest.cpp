// The relic choice and the run start through the pointer, the per-relic counters cleared by every
// start of the menu, and a whole launch: menu, hero, relic, the level, leaving the run, the menu again.
#include "engine/audio/AudioSource.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/level/Relic.h"
#include "game/support/SaveKeys.h"
#include "tests/game/menu/MenuSceneFixture.h"
#include <set>

namespace mk::test {
namespace {

// Follows a run from the relic choice through the saved keys into the level and back to the menu.
// The tests prepare the store, load the menu, click through its windows and then mostly read the
// save file from the disk, which shows that the values were written and not just held in memory.
// The store lives on across scene loads, while the menu, settings and relic pointers belong to one
// scene and must be found again after each load.
class RunStartTest : public MenuSceneTest {
  protected:
    // Plays with the hero the carousel opens on, the knight, who is always unlocked. A test that
    // needs another hero clicks its own way.
    void openRelics() {
        clickIn(menu->windowMenu, "Play");
        click(menu->btnPlay);
        ASSERT_TRUE(menu->windowRelic->activeInHierarchy());
    }
    // Steps until the engine runs scene `number`; false when it never does.
    bool stepUntilScene(int number, int maxFrames = 1200) {
        // The scene is checked before each step, so one that already runs costs no frame.
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (engine.activeScene() == number) return true;
            host.step(engine);
        }
        // The last step of the loop may have been the one that loaded the scene.
        return engine.activeScene() == number;
    }
    // What a previous run left behind: every run key holding something else than a new run's value.
    void previousRunLeftOver() {
        // Each run key differs from its new value, such as RelicCount 4 against 1 or Gold 250
        // against 0, so a key the run start forgets shows up. Crystal and UpdateMana are here for
        // the opposite reason: they must survive.
        const std::pair<std::string_view, int> ints[] = {{keys::VampireBiteCount, 6},
                                                         {keys::RelicCount, 4},
                                                         {keys::FirstTime, 1},
                                                         {keys::TrovPlayedCard, 80},
                                                         {keys::TrovDamageDone, 70},
                                                         {keys::TrovKilledEnemy, 12},
                                                         {keys::TrovFoodEaten, 33},
                                                         {keys::TrovDestroyCard, 9},
                                                         {keys::Level, 17},
                                                         {keys::Gold, 250},
                                                         {keys::AchiveRun5Negative, 3},
                                                         {keys::AchiveWithoutBossDamage, 1},
                                                         {keys::AchiveWithoutSkill, 1},
                                                         {keys::AchiveWithoutSpells, 1},
                                                         {keys::AchiveWithoutHeal, 1},
                                                         {keys::AchiveWithoutArmor, 1},
                                                         {keys::CountPlayCard, 41},
                                                         {keys::Crystal, 77},
                                                         {keys::UpdateMana, 2}};
        for (const auto& [key, value] : ints)
            store().writeInt(key, value);
        // Slots hold the relic's number as text. The new run overwrites slot 0 and leaves slot 1
        // alone.
        store().writeString(keys::relicSlot(0), "26");
        store().writeString(keys::relicSlot(1), "3");
        store().writeString(keys::TrovPlayedTime, "2001-01-01 00:00:00");
    }
};

TEST_F(RunStartTest, EveryOfferHoldsThreeDifferentRelicsShownOnTheirCards) {
    // A repeated relic would appear only in some draws, so many seeds are tried.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // Seeded before the scene is built, so the whole path up to the open relic window repeats
        // for a given seed.
        Random::shared().seed(seed);
        loadMenu();
        openRelics();
        ASSERT_EQ(relic->allRelicsCount.size(), 3u);
        // The set drops duplicates: an offer such as 4, 9, 4 would leave two entries and fail.
        const std::set<int> different(relic->allRelicsCount.begin(), relic->allRelicsCount.end());
        EXPECT_EQ(different.size(), 3u);
        for (std::size_t slot = 0; slot < 3; ++slot) {
            // The offer holds indices into the parallel picture and name lists, so both must be
            // read at the same n.
            const auto n = std::size_t(relic->allRelicsCount[slot]);
            EXPECT_EQ(relic->allRelicImage[slot]->picture, relic->relicCanSpawn->relicImage[n]);
            EXPECT_EQ(relic->allRelicNames[slot], relic->relicCanSpawn->relicName[n]);
        }
    }
}

TEST_F(RunStartTest, TheRunStartsWithTheMiddleRelicAndANewRunsKeys) {
    previousRunLeftOver();
    // Opens heroes 0 to 2, enough for the two Next clicks below to end on a playable hero.
    store().writeInt(keys::AllHeroes, 2);
    loadMenu();
    clickIn(menu->windowMenu, "Play");
    clickIn(menu->windowHero, "Next");
    clickIn(menu->windowHero, "Next");
    click(menu->btnPlay);
    // A copy, so it still holds the first offer if reopening the window were to draw another.
    const std::vector<int> offer = relic->allRelicsCount;

    // Back out and in again: the same offer, the carousel where it was.
    clickIn(menu->windowRelic, "Next");
    clickIn(menu->windowRelic, "Back");
    click(menu->btnPlay);
    EXPECT_EQ(relic->allRelicsCount, offer);
    // One Next was clicked before Back, so 1 means the position was kept; a reset carousel would
    // give 0.
    EXPECT_EQ(relic->relicIndex, 1);
    clickIn(menu->windowRelic, "Next");
    EXPECT_EQ(relic->relicIndex, 2);
    const std::string panel =
        "<b>" + localized(relic->allRelicNames[2]) + " </b>\n" + localized(relic->allRelicDisc[2]);
    EXPECT_EQ(relic->discriptionNumber->text, panel);

    // Held by reference, so it may be read only while the menu scene lives. Its last use comes
    // before the level loads.
    const AudioSource& music = *engine.find("MenuMusic")->getComponent<AudioSource>();
    ASSERT_TRUE(music.isPlaying());
    // Leaves the sounds that follow the Start click as the only ones in the list, which the count
    // and the last entry below rely on.
    host.clearSounds();
    clickIn(menu->windowRelic, "Start");

    // Read before any further frame is stepped. Once the level has built its floor it changes keys
    // such as FirstTime, and the new run's values could no longer be checked.
    const SaveData saved = savedFile();
    const std::pair<std::string_view, int> expected[] = {
        {keys::VampireBiteCount, 1},
        {keys::RelicCount, 1},
        {keys::FirstTime, 0},
        {keys::TrovPlayedCard, 0},
        {keys::TrovDamageDone, 0},
        {keys::TrovKilledEnemy, 0},
        {keys::TrovFoodEaten, 0},
        {keys::TrovDestroyCard, 0},
        {keys::Level, 0},
        {keys::Gold, 0},
        {keys::AchiveRun5Negative, 0},
        {keys::AchiveWithoutBossDamage, 0},
        {keys::AchiveWithoutSkill, 0},
        {keys::AchiveWithoutSpells, 0},
        {keys::AchiveWithoutHeal, 0},
        {keys::AchiveWithoutArmor, 0},
        {keys::CountPlayCard, 0},
        // Kept as they were: the hero stored by Play, the crystals, the upgrades.
        {keys::Hero, 2},
        {keys::Crystal, 77},
        {keys::UpdateMana, 2}};
    // An absent key does not compare equal to 0, so each key must really be in the file.
    for (const auto& [key, value] : expected)
        EXPECT_EQ(savedIntIn(saved, key), value) << key;
    // The carousel stood at index 2 when Start was clicked, so the third relic of the offer is the
    // run's.
    EXPECT_EQ(savedStringIn(saved, keys::relicSlot(0)), std::to_string(offer[2]));
    EXPECT_EQ(savedStringIn(saved, keys::relicSlot(1)), "3") << "slots beyond the count are not the run's";
    const auto started = savedStringIn(saved, keys::TrovPlayedTime);
    ASSERT_TRUE(started);
    EXPECT_NE(*started, "2001-01-01 00:00:00");
    // The five seconds keep the difference above zero when the start and this check fall within
    // the same second.
    EXPECT_GT(MoveByFinger::PlayedSeconds(*started, std::time(nullptr) + 5), 0);

    // The music stops, the start sound plays, the veil closes over half its length and the level
    // loads once it has sounded.
    EXPECT_FALSE(music.isPlaying());
    ASSERT_EQ(soundsNamed("startSnd"), 1);
    const PlayedSound& start = host.sounds().back();
    // The Music setting counts in tenths: a stored 3 means a volume of 0.3.
    EXPECT_FLOAT_EQ(start.volume, store().readInt(keys::Music, 0) / 10.0f);
    ASSERT_TRUE(relic->loading->object().activeInHierarchy());
    // Just past half the sound, when the veil must be closed but the menu must still be the active
    // scene.
    host.stepSeconds(engine, start.length / 2 + 0.05);
    // A fade amount of 0 is the closed veil. The default of -1 makes a missing property fail
    // instead of passing as closed.
    EXPECT_FLOAT_EQ(relic->loadingFadeMaterial->getFloat("_FadeAmount", -1), 0.0f);
    EXPECT_FLOAT_EQ(relic->materialLoading->getFloat("_FadeAmount", -1), 0.85f)
        << "the shared veil stays as it was";
    EXPECT_EQ(engine.activeScene(), scenes::kMainMenu);
    // Together with the step above this is the full length and 0.05 seconds more, so the level
    // must have loaded.
    host.stepSeconds(engine, start.length / 2);
    EXPECT_EQ(engine.activeScene(), scenes::kLevel);
}

TEST_F(RunStartTest, EveryStartOfTheMenuClearsTheHundredRelicCounters) {
    // n + 1 is never 0, so even the first counter starts with something to clear.
    for (int n = 0; n < keys::RelicCounterCount; ++n)
        store().writeInt(keys::relicCountPlayCard(n), n + 1);
    store().writeInt(keys::relicCountPlayCard(100), 9); // beyond the hundred: not the menu's
    loadMenu();
    const SaveData saved = savedFile();
    for (int n = 0; n < keys::RelicCounterCount; ++n)
        EXPECT_EQ(savedIntIn(saved, keys::relicCountPlayCard(n)), 0) << n;
    EXPECT_EQ(savedIntIn(saved, keys::relicCountPlayCard(100)), 9);
}

TEST_F(RunStartTest, FromLaunchToLaunchThroughTheMenuTheLevelAndBack) {
    // The program starts on the menu.
    engine.loadSceneNow(scenes::kMainMenu);
    findComponents();
    host.step(engine);
    host.stepSeconds(engine, 1.1);
    SaveData saved = savedFile();
    // Nothing was stored beforehand, so these values come from the menu's own first start.
    EXPECT_EQ(savedIntIn(saved, keys::FirstStart), 1);
    EXPECT_EQ(savedIntIn(saved, keys::Sound), 3);
    EXPECT_EQ(savedStringIn(saved, keys::Language), "English");
    EXPECT_EQ(savedIntIn(saved, keys::relicCountPlayCard(99)), 0);

    clickIn(menu->windowMenu, "Play");
    click(menu->btnPlay);
    EXPECT_EQ(savedIntIn(savedFile(), keys::Hero), 0);
    // Without a Next click the first relic of the offer is in the middle. The number is copied now
    // because the relic component goes away with the menu scene.
    const int chosen = relic->allRelicsCount[0];
    clickIn(menu->windowRelic, "Start");
    saved = savedFile();
    EXPECT_EQ(savedStringIn(saved, keys::relicSlot(0)), std::to_string(chosen));
    EXPECT_EQ(savedIntIn(saved, keys::Level), 0);
    EXPECT_EQ(savedIntIn(saved, keys::FirstTime), 0);

    // The level: the knight with the chosen relic, on the first floor.
    ASSERT_TRUE(stepUntilScene(scenes::kLevel));
    MoveByFinger* controller = engine.find("Level")->getComponent<MoveByFinger>();
    ASSERT_NE(controller, nullptr);
    const LevelServices& services = *engine.find("Level")->getComponent<LevelServices>();
    host.step(engine); // the level's first frame takes play away until the deal ends
    int frames = 0;
    // Gives up after 900 frames, so a deal that never ends fails the assertion below instead of
    // hanging the test.
    while (!services.isCanMove() && frames++ < 900)
        host.step(engine);
    ASSERT_TRUE(services.isCanMove()) << "the first floor is dealt";
    EXPECT_EQ(controller->hero->heroType, HeroType::knight);
    const SceneObject& bar = *controller->hero->allRelics;
    ASSERT_EQ(bar.childCount(), 1u);
    // The relic type's number is the same one the offer and the save slot use.
    EXPECT_EQ(int(bar.child(0)->getComponent<Relic>()->relicType), chosen);
    saved = savedFile();
    EXPECT_EQ(savedIntIn(saved, keys::FirstTime), 1) << "the floor is built";
    // A missing key counts as 0 here and fails like a dead hero would.
    EXPECT_GT(savedIntIn(saved, keys::CurLife).value_or(0), 0);

    // Leaving the run: the question, yes, the veil, and the menu again.
    click(controller->btnClose);
    ASSERT_TRUE(controller->windowIsExit->activeInHierarchy());
    click(*controller->windowIsExit->findChild("Yes"));
    ASSERT_TRUE(stepUntilScene(scenes::kMainMenu));
    host.step(engine);
    // The menu was built anew, so the pointers found at launch belong to a scene that is gone.
    findComponents();
    EXPECT_TRUE(menu->windowMenu->activeInHierarchy());
    EXPECT_EQ(engine.find("MainMusic"), nullptr) << "the level's music went with the run";
    EXPECT_TRUE(engine.find("MenuMusic")->getComponent<AudioSource>()->isPlaying());
    saved = savedFile();
    EXPECT_EQ(savedIntIn(saved, keys::Hero), 0);
    // The menu's start clears the counter of the chosen relic again, while the run's relic slot is
    // left in place.
    EXPECT_EQ(savedIntIn(saved, keys::relicCountPlayCard(chosen)), 0);
    EXPECT_EQ(savedStringIn(saved, keys::relicSlot(0)), std::to_string(chosen))
        << "the run's keys stay until the next";
}

} // namespace
} // namespace mk::test
