// The settings window through the pointer: the first start's defaults and language, later starts,
// the rows and their ends, the flags going round, every change stored and heard or seen at once.
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/support/SaveKeys.h"
#include "tests/game/menu/MenuSceneFixture.h"

namespace mk::test {
namespace {

// Drives the settings window in a loaded menu scene and compares the settings component's fields,
// the save store and the saved file after each change. A test first fills the store or sets the
// host, then calls loadMenu, because the stored levels and language are picked up as the scene
// starts. Clicks on the window's rows need openSettings before them. Sound is judged by the volume
// of the menu music and of the effects the host recorded. The resolution test calls the
// component's own functions instead of clicking.
class SettingsTest : public MenuSceneTest {
  protected:
    AudioSource& music() { return *engine.find("MenuMusic")->getComponent<AudioSource>(); }
    // Counts by each marker's own flag, not by its place in the hierarchy, so the tests that leave
    // the settings window closed can count the lit markers too.
    static int lit(const std::vector<Ref<SceneObject>>& markers) {
        int count = 0;
        for (const Ref<SceneObject>& m : markers)
            if (m->activeSelf()) ++count;
        return count;
    }
    SceneObject& row(const std::string& name) { return control(menu->windowSettings, name); }
    // The ASSERT returns from this helper alone: after a wrong name the test reports the failure
    // and goes on with its next line, so later failures may follow from the first.
    void clickInRow(const std::string& rowName, const std::string& controlName) {
        SceneObject* found = row(rowName).findChild(controlName);
        ASSERT_NE(found, nullptr) << rowName << "/" << controlName;
        click(*found);
    }
    void openSettings() {
        clickIn(menu->windowMenu, "Settings");
        ASSERT_TRUE(menu->windowSettings->activeInHierarchy());
    }
    // Call this before loadMenu. FirstStart set to 1 makes the menu take the stored numbers
    // instead of writing the defaults. The flag's index and the language's name are two separate
    // keys, so pass a pair that belongs together, such as 2 and "Russian".
    void laterStart(int sound, int music, int speed, int languageCount, const std::string& language) {
        store().writeInt(keys::FirstStart, 1);
        store().writeInt(keys::Sound, sound);
        store().writeInt(keys::Music, music);
        store().writeInt(keys::SpeedMouse, speed);
        store().writeInt(keys::LanguageCount, languageCount);
        store().writeString(keys::Language, language);
    }
    std::string settingsTitle() { return control(menu->windowSettings, "Title").getComponent<Text>()->text; }
    std::string playCaption() {
        return control(menu->windowMenu, "Play").findChild("Caption")->getComponent<Text>()->text;
    }
};

// One device language and what it should become: `device` is the code the host reports, `index`
// the expected LanguageCount, and `language` the stored name, which also ends the flag's picture
// path.
struct FirstStartCase {
    const char* device;
    int index;
    const char* language;
};

class FirstStartTest : public SettingsTest, public ::testing::WithParamInterface<FirstStartCase> {};

TEST_P(FirstStartTest, WritesTheDefaultsAndTheDeviceLanguageThenMarksItselfDoneASecondLater) {
    const FirstStartCase& c = GetParam();
    host.language = c.device;
    loadMenu();
    // The fallback of -1 matches none of the expected values, so a key that was not written fails
    // here. This matters most for LanguageCount, where English is a real 0.
    EXPECT_EQ(store().readInt(keys::Sound, -1), 3);
    EXPECT_EQ(store().readInt(keys::Music, -1), 3);
    EXPECT_EQ(store().readInt(keys::SpeedMouse, -1), 5);
    EXPECT_EQ(store().readInt(keys::LanguageCount, -1), c.index);
    EXPECT_EQ(store().readString(keys::Language, ""), c.language);
    EXPECT_EQ(lit(settings->soundsPoints), 3);
    EXPECT_EQ(lit(settings->musicPoints), 3);
    EXPECT_EQ(lit(settings->speedPoints), 5);
    // The volume is the level divided by ten, so level 3 plays at 0.3.
    EXPECT_FLOAT_EQ(music().volume(), 0.3f);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(settings->currentFlag->picture, std::string("Flags/") + c.language);
    EXPECT_EQ(playCaption(), textIn(c.language, "Localization.menu_play"));

    // The marker must still be unset after 0.9 s and be in the saved file after 0.9 + 0.15 = 1.05
    // s, which brackets the one second from both sides.
    EXPECT_EQ(store().readInt(keys::FirstStart, 0), 0);
    host.stepSeconds(engine, 0.9);
    EXPECT_EQ(store().readInt(keys::FirstStart, 0), 0);
    host.stepSeconds(engine, 0.15);
    EXPECT_EQ(savedIntIn(savedFile(), keys::FirstStart), 1);
}

// The two Chinese codes show that a script suffix does not change the result. "nl" ends at English
// with index 0.
INSTANTIATE_TEST_SUITE_P(DeviceLanguages, FirstStartTest,
                         ::testing::Values(FirstStartCase{"zh", 1, "Chinese"},
                                           FirstStartCase{"zh-Hant", 1, "Chinese"},
                                           FirstStartCase{"tr", 7, "Turkish"},
                                           FirstStartCase{"nl", 0, "English"}),
                         [](const auto& info) {
                             std::string name = info.param.device;
                             // GoogleTest accepts no hyphen in the name of a parameterized case,
                             // so "zh-Hant" becomes "zhHant". The shortened names must also stay
                             // different from each other.
                             std::erase(name, '-');
                             return name;
                         });

TEST_F(SettingsTest, LaterStartsReadTheStoredLevelsAndLanguage) {
    host.language = "ja"; // the device no longer decides
    // 7, 2 and 4 all differ from the first start's 3, 3 and 5, so defaults written over the stored
    // levels would show.
    laterStart(7, 2, 4, 2, "Russian");
    loadMenu();
    EXPECT_EQ(lit(settings->soundsPoints), 7);
    EXPECT_EQ(lit(settings->musicPoints), 2);
    EXPECT_EQ(lit(settings->speedPoints), 4);
    EXPECT_FLOAT_EQ(music().volume(), 0.2f);
    EXPECT_EQ(settings->flagCount, 2);
    EXPECT_EQ(settings->currentFlag->picture, "Flags/Russian");
    EXPECT_EQ(store().readString(keys::Language, ""), "Russian");
    EXPECT_EQ(playCaption(), textIn("Russian", "Localization.menu_play"));
    // Goes past the second at which a first start sets its marker, to show that the stored sound
    // level outlives that moment.
    host.stepSeconds(engine, 1.1);
    EXPECT_EQ(store().readInt(keys::Sound, 0), 7);
    EXPECT_EQ(store().readInt(keys::FirstStart, 0), 1);
}

TEST_F(SettingsTest, StoredLevelsOutsideTheRowsAreHeldToTheirEnds) {
    // One value for each kind of overrun: 250 and 11 come down to 10, -3 comes up to 0, and flag
    // 99 becomes 10, the last index, which is Polish.
    laterStart(250, -3, 11, 99, "Polish");
    loadMenu();
    EXPECT_EQ(settings->soundLevel, 10);
    EXPECT_EQ(settings->musicLevel, 0);
    EXPECT_EQ(settings->speedLevel, 10);
    EXPECT_EQ(settings->flagCount, 10);
    EXPECT_FLOAT_EQ(music().volume(), 0.0f);
}

TEST_F(SettingsTest, RowsStepToTheirEndsAndEveryChangeIsStoredAndHeardAtOnce) {
    // Sound starts one below its upper end and music one above its lower end, so the first click
    // reaches the end and the second shows that the level stays there.
    laterStart(9, 1, 5, 0, "English");
    loadMenu();
    openSettings();

    clickInRow("SoundRow", "More");
    EXPECT_EQ(store().readInt(keys::Sound, 0), 10);
    clickInRow("SoundRow", "More"); // as many levels as markers: nothing more
    EXPECT_EQ(settings->soundLevel, 10);
    EXPECT_EQ(lit(settings->soundsPoints), 10);

    clickInRow("MusicRow", "Less");
    EXPECT_FLOAT_EQ(music().volume(), 0.0f) << "music level 0 silences the menu music at once";
    clickInRow("MusicRow", "Less");
    EXPECT_EQ(settings->musicLevel, 0);
    EXPECT_EQ(savedIntIn(savedFile(), keys::Music), 0);

    // Slots count from 0 and levels from 1, so Slot6 sets level 7 and the volume 0.7.
    clickInRow("MusicRow", "Slot6"); // the seventh marker
    EXPECT_EQ(settings->musicLevel, 7);
    EXPECT_EQ(lit(settings->musicPoints), 7);
    EXPECT_FLOAT_EQ(music().volume(), 0.7f);
    EXPECT_EQ(savedIntIn(savedFile(), keys::Music), 7);

    // Effects read the level as they play: silent at 0, full at 10.
    SceneObject& close = control(menu->windowSettings, "Close");
    // Slot0 stands for level 1, so silence takes one more step down with Less.
    clickInRow("SoundRow", "Slot0");
    clickInRow("SoundRow", "Less");
    EXPECT_EQ(store().readInt(keys::Sound, -1), 0);
    click(close);
    clickIn(menu->windowMenu, "Play");
    // Drops the sounds of the clicks so far, so that the one "swipe" counted below comes from Next
    // and is the last sound recorded.
    host.clearSounds();
    clickIn(menu->windowHero, "Next");
    ASSERT_EQ(soundsNamed("swipe"), 1);
    EXPECT_FLOAT_EQ(host.sounds().back().volume, 0.0f);
}

TEST_F(SettingsTest, FlagsGoRoundAndTheWindowChangesLanguageAtOnce) {
    laterStart(3, 3, 5, 10, "Polish");
    loadMenu();
    openSettings();
    EXPECT_EQ(settingsTitle(), textIn("Polish", "Localization.menu_settings"));

    clickInRow("LanguageRow", "MoreFlag"); // past the last flag: the first
    EXPECT_EQ(settings->flagCount, 0);
    EXPECT_EQ(store().readString(keys::Language, ""), "English");
    EXPECT_EQ(store().readInt(keys::LanguageCount, -1), 0);
    EXPECT_EQ(settings->currentFlag->picture, "Flags/English");
    EXPECT_EQ(settingsTitle(), textIn("English", "Localization.menu_settings"));
    EXPECT_EQ(menu->wishlist->findChild("Caption")->getComponent<Text>()->text,
              textIn("English", "Localization.settings_wishlist"));
    EXPECT_EQ(playCaption(), textIn("Polish", "Localization.menu_play")) << "the menu follows when closed";

    clickInRow("LanguageRow", "LessFlag"); // below the first: the last
    EXPECT_EQ(settings->flagCount, 10);
    // The first step back went from 0 round to 10, and this one is a plain step from 10 to 9,
    // which is Korean.
    clickInRow("LanguageRow", "LessFlag");
    EXPECT_EQ(settings->flagCount, 9);
    EXPECT_EQ(savedStringIn(savedFile(), keys::Language), "Korean");
    EXPECT_EQ(settingsTitle(), textIn("Korean", "Localization.menu_settings"));

    clickIn(menu->windowSettings, "Close");
    EXPECT_FALSE(menu->windowSettings->activeInHierarchy());
    EXPECT_EQ(playCaption(), textIn("Korean", "Localization.menu_play"));
    EXPECT_EQ(control(menu->windowMenu, "Play").findChild("Caption")->getComponent<Text>()->font, "asian");
}

TEST_F(SettingsTest, TheWishlistButtonOpensTheStorePageOfTheProgramSettings) {
    const std::string previous = ProgramSettings::shared().storePageUrl;
    ProgramSettings::shared().storePageUrl = "https://store.example/app/123";
    loadMenu();
    openSettings();
    click(menu->wishlist);
    // The settings object is shared by the whole test program, so the old address goes back before
    // the ASSERT below, which could leave the test early.
    ProgramSettings::shared().storePageUrl = previous;
    ASSERT_EQ(host.openedUrls.size(), 1u);
    EXPECT_EQ(host.openedUrls[0], "https://store.example/app/123");
}

TEST_F(SettingsTest, TheResolutionListKeepsWideModesAtTheCurrentRefreshRate) {
    // 1920 x 1080 and 1366 x 768 are both close to 16:9 and stay. 1680 x 1050 (1.6) and 1280 x
    // 1024 (1.25) are too narrow, and the last two modes run at 144 and 75 instead of the current
    // 60.
    host.modes = {{1920, 1080, 60}, {1366, 768, 60},   {1680, 1050, 60},
                  {1280, 1024, 60}, {2560, 1440, 144}, {1920, 1080, 75}};
    host.currentMode = {1920, 1080, 60};
    loadMenu();
    settings->startRoutine(settings->BuildResolutionList());
    host.step(engine, 2);
    EXPECT_EQ(settings->allResolutions.size(), 6u);
    EXPECT_EQ(settings->resolutionNames, (std::vector<std::string>{"1920 x 1080", "1366 x 768"}));
    EXPECT_EQ(settings->resolutionIndex, 0) << "the first start shows the display's own mode";
    EXPECT_EQ(settings->currentResolution->text, "1920 x 1080");
    // Two steps in a list of two: the index goes from 0 to 1 and stays there. Unlike the flags,
    // this list does not go round.
    settings->MoreResolution();
    settings->MoreResolution();
    EXPECT_EQ(settings->resolutionIndex, 1);
    EXPECT_EQ(settings->currentResolution->text, "1366 x 768");
    settings->LessResolution();
    settings->LessResolution();
    EXPECT_EQ(settings->resolutionIndex, 0);
}

} // namespace
} // namespace mk::test
