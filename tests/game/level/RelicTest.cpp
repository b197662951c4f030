// A carried relic: its set-up, its played-card countdown, its flash and its hover text; and the
// hover text with the vampire's bite count.
#include "LevelFixture.h"
#include "engine/platform/Log.h"
#include "game/level/SetupInformation.h"
#include <algorithm>

namespace mk {
namespace {

constexpr int kCounted = 11; // relic_playCardAddArmor, a period of 5 in the fixture's template
constexpr int kSeven = 15;   // relic_playCardAddHp, a period of 7
constexpr int kPlain = 23;   // relic_noFoodIfEnemy, no counter

// Tests drive the relic's methods directly and step the fixture's host only where something must
// play out over frames.
class RelicTest : public test::LevelFixture {
  protected:
    RelicTest() : LevelFixture(test::heroOnItsPanel()) {}

    // Set-up reads the relic's saved counter, so a test that needs a given count must save it
    // before calling this. The engine holds the object; the caller gets only a reference.
    Relic& make(int type) {
        SceneObject* made = engine.instantiate(test::relicTemplate());
        Relic& relic = *made->getComponent<Relic>();
        relic.SetupRelic(type);
        relic.services = services;
        return relic;
    }
    // One counted play, as the controller counts it before the relics count down.
    void play(Relic& relic) {
        // The total must rise first because the countdown realigns on it: from 12, two plays reach
        // 14, where a period of 7 starts over.
        save(keys::CountPlayCard, saved(keys::CountPlayCard) + 1);
        relic.CountPlayedCard();
    }
};

TEST_F(RelicTest, SetUpShowsTheRelicOfItsType) {
    Relic& relic = make(kPlain);
    EXPECT_EQ(relic.relicType, RelicType::relic_noFoodIfEnemy);
    EXPECT_EQ(relic.curName, "Localization.relic_23");
    EXPECT_EQ(relic.curDesc, "Localization.relic_23_desc");
    EXPECT_EQ(relic.curImage->picture, "Relics/r23");
}

TEST_F(RelicTest, TheCounterRunsFiveFourThreeTwoOneAndFiveAgainOnTheEffectsPlay) {
    Relic& relic = make(kCounted);
    // The first entry is taken before any play, so seven plays give eight entries; text and saved
    // key are sampled together to show they move in step.
    std::vector<std::string> shown{relic.curPlayedCardTxt->text};
    std::vector<int> kept{saved(keys::relicCountPlayCard(kCounted))};
    for (int i = 0; i < 7; ++i) {
        play(relic);
        shown.push_back(relic.curPlayedCardTxt->text);
        kept.push_back(saved(keys::relicCountPlayCard(kCounted)));
    }
    // Zero is never shown: the fifth play goes from 1 straight back to 5.
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "5", "4", "3"}));
    EXPECT_EQ(kept, (std::vector<int>{5, 4, 3, 2, 1, 5, 4, 3}));
}

TEST_F(RelicTest, ARelicGainedMidRunRealignsOnTheNextMultipleOfItsPeriod) {
    save(keys::CountPlayCard, 12);
    Relic& relic = make(kSeven);
    // A new relic starts at its full period whatever the total. Counting down alone would leave 5
    // after two plays; reaching 14 puts it back to 7.
    EXPECT_EQ(relic.curPlayedCardTxt->text, "7");
    play(relic); // 13
    play(relic); // 14: a multiple of 7
    EXPECT_EQ(relic.curPlayedCardTxt->text, "7");
    EXPECT_EQ(relic.curPlayedCard, 7);
}

TEST_F(RelicTest, TheCounterCarriesFromFloorToFloorThroughItsKey) {
    // 3 lies below the period of 5, so the current count and the starting count can be told apart.
    save(keys::relicCountPlayCard(kCounted), 3);
    Relic& relic = make(kCounted);
    EXPECT_EQ(relic.curPlayedCard, 3);
    EXPECT_EQ(relic.curPlayedCardTxt->text, "3");
    EXPECT_EQ(relic.startPlayedCard, 5);
}

TEST_F(RelicTest, ARelicWithoutAPeriodShowsAndCountsNothing) {
    Relic& relic = make(kPlain);
    // A visible text is put in first, so the empty result below proves that set-up clears the
    // line.
    relic.curPlayedCardTxt->text = "template";
    relic.SetupRelic(kPlain);
    EXPECT_EQ(relic.curPlayedCardTxt->text, "");
    play(relic);
    EXPECT_EQ(relic.curPlayedCardTxt->text, "");
    EXPECT_EQ(relic.curPlayedCard, 0);
    // Counting down from 0 would have left -1 here.
    EXPECT_EQ(saved(keys::relicCountPlayCard(kPlain)), 0);
}

TEST_F(RelicTest, ANegativePeriodCountsNothingEither) {
    // Built without make, because the table has to be changed before set-up reads it.
    SceneObject* made = engine.instantiate(test::relicTemplate());
    Relic& relic = *made->getComponent<Relic>();
    relic.relicCountPlayedCard[kPlain] = -3;
    relic.SetupRelic(kPlain);
    play(relic);
    EXPECT_EQ(relic.curPlayedCardTxt->text, "");
    EXPECT_EQ(saved(keys::relicCountPlayCard(kPlain)), 0);
}

TEST_F(RelicTest, AShortTemplateTableGivesEmptyEntriesWithALogLine) {
    SceneObject* made = engine.instantiate(test::relicTemplate());
    Relic& relic = *made->getComponent<Relic>();
    // Only indexes 0 to 2 remain, so type 20 falls past the end of the names, while the type is
    // still set.
    relic.relicName.resize(3);
    LogCapture log;
    relic.SetupRelic(20);
    EXPECT_EQ(relic.curName, "");
    EXPECT_EQ(relic.relicType, RelicType::relic_automatSkillAfterShowCard);
    EXPECT_TRUE(log.contains("relicName"));
}

TEST_F(RelicTest, TheFlashPunchesTheScaleAndSettlesAtRest) {
    Relic& relic = make(kPlain);
    relic.Flash();
    // The punch rises and falls, so the peak is tracked over the frames; starting at the rest
    // scale of 1, a flash that did nothing would fail.
    float largest = 1;
    for (int frame = 0; frame < 18; ++frame) {
        host.step(engine);
        largest = std::max(largest, relic.object().localScale.x);
    }
    EXPECT_GT(largest, 1.1f);
    host.stepSeconds(engine, 0.35);
    EXPECT_FLOAT_EQ(relic.object().localScale.x, 1.0f);
}

TEST_F(RelicTest, TwoQuickFlashesRestartTheHighlightInsteadOfStackingIt) {
    Relic& relic = make(kPlain);
    relic.Flash();
    host.step(engine, 4);
    // If the scale were still at rest, the check for a restart from 1 would prove nothing.
    ASSERT_NE(relic.object().localScale.x, 1.0f) << "the first highlight is under way";
    // Copied, since the second flash replaces the stored handle.
    const RoutineHandle firstRun = relic.flashRoutine;
    relic.Flash();
    EXPECT_NE(relic.flashRoutine, firstRun);
    // No frame is stepped in between, so the second call itself must put the scale back.
    EXPECT_FLOAT_EQ(relic.object().localScale.x, 1.0f) << "the new highlight starts from the rest scale";
    float largest = 1;
    for (int frame = 0; frame < 18; ++frame) {
        host.step(engine);
        largest = std::max(largest, relic.object().localScale.x);
    }
    EXPECT_LT(largest, 2.2f) << "one punch high, not two";
    host.stepSeconds(engine, 0.35);
    EXPECT_FLOAT_EQ(relic.object().localScale.x, 1.0f);
}

TEST_F(RelicTest, HoveringShowsNameAndDescriptionAndLeavingClearsTheLine) {
    Relic& relic = make(kPlain);
    relic.EnterMouse();
    EXPECT_EQ(services->information->text, "Relic23. does 23");
    EXPECT_EQ(services->information->color, services->informColor);
    relic.ExitMouse();
    EXPECT_EQ(services->information->text, "");
    EXPECT_EQ(played(), std::vector<std::string>{}) << "plain lines are silent";
}

TEST_F(RelicTest, TheNameEndsWithTheMarkOfTheLanguage) {
    // A copy of the language's texts; the change takes effect only once setLanguage installs it.
    auto texts = *localization().texts(localization().currentLanguage());
    texts["Localization.nameSeparator"] = "。";
    localization().setLanguage(localization().currentLanguage(), texts);
    make(kPlain).EnterMouse();
    // No space follows the mark, so any gap has to come from the separator text itself.
    EXPECT_EQ(services->information->text, "Relic23。does 23");
}

TEST_F(RelicTest, ARelicWithoutAControllerHoversSilently) {
    Relic& relic = make(kPlain);
    relic.services = nullptr;
    // A marker text shows that neither call writes or clears the line.
    services->information->text = "kept";
    relic.EnterMouse();
    relic.ExitMouse();
    EXPECT_EQ(services->information->text, "kept");
}

TEST_F(RelicTest, TheBiteHoverTextNamesTheSavedBiteCount) {
    auto object = std::make_unique<SceneObject>("BiteInfo");
    // The reference outlives the move below, which hands over ownership without moving the object
    // itself.
    SetupInformation& info = object->addComponent<SetupInformation>();
    info.services = services;
    info.description = "Localization.bite";
    engine.spawn(std::move(object));
    // Saved after the spawn, so the hover text has to read the count when the pointer enters.
    save(keys::VampireBiteCount, 3);
    info.EnterMouse();
    EXPECT_EQ(services->information->text, "Bite for 3");
    EXPECT_EQ(services->information->color, services->informColor);
    // Leaving clears the line even when its text came from elsewhere.
    services->information->text = "written by another";
    info.ExitMouse();
    EXPECT_EQ(services->information->text, "");
    EXPECT_EQ(played(), std::vector<std::string>{});
}

} // namespace
} // namespace mk
