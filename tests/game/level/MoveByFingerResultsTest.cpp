// The end of a run: the result window after a win or a loss, the run's duration, the leave-run
// question and the way back to the main menu.
#include "LevelFixture.h"
#include "engine/platform/Log.h"
#include <cmath>

namespace mk {
namespace {

// The play controller running on its own in a hand-made level.
class MoveByFingerResultsTest : public test::LevelFixture {
  protected:
    MoveByFingerResultsTest() : LevelFixture(test::controllerOnItsOwn()) {}
};

// ---- the duration ----

struct PlayTimeCase {
    int seconds;
    const char* text;
};

// Needs no level: FormatPlayTime is static and is called without a controller.
class FormatPlayTime : public ::testing::TestWithParam<PlayTimeCase> {};

TEST_P(FormatPlayTime, ShowsHoursMinutesAndSecondsInAtLeastTwoDigits) {
    EXPECT_EQ(MoveByFinger::FormatPlayTime(GetParam().seconds), GetParam().text);
}

// 3725 is 1 x 3600 + 2 x 60 + 5, hence 01:02:05. The hours do not wrap at a day and may grow past
// two digits: 360000 s are 100 hours.
INSTANTIATE_TEST_SUITE_P(MoveByFinger, FormatPlayTime,
                         ::testing::Values(PlayTimeCase{0, "00:00:00"}, PlayTimeCase{59, "00:00:59"},
                                           PlayTimeCase{60, "00:01:00"}, PlayTimeCase{3599, "00:59:59"},
                                           PlayTimeCase{3725, "01:02:05"}, PlayTimeCase{86399, "23:59:59"},
                                           PlayTimeCase{360000, "100:00:00"},
                                           PlayTimeCase{360000 + 3599, "100:59:59"}));

TEST(RunStartTime, ReadsBackWhatTheRunStartWrites) {
    std::tm parts{};
    // std::tm counts years from 1900 and months from 0, so 5 is June. The -1 in tm_isdst lets
    // mktime work out daylight saving for that local time; a fixed value could move the result by
    // an hour.
    parts.tm_year = 2024 - 1900;
    parts.tm_mon = 5;
    parts.tm_mday = 7;
    parts.tm_hour = 13;
    parts.tm_min = 4;
    parts.tm_sec = 9;
    parts.tm_isdst = -1;
    const std::time_t start = std::mktime(&parts);
    const std::string text = MoveByFinger::RunStartTimeText(start);
    EXPECT_EQ(text, "2024-06-07 13:04:09");
    EXPECT_EQ(MoveByFinger::ParseRunStartTime(text), start);
    EXPECT_EQ(MoveByFinger::PlayedSeconds(text, start + 3725), 3725);
    EXPECT_EQ(MoveByFinger::PlayedSeconds(text, start + 360000), 360000);
    EXPECT_EQ(MoveByFinger::PlayedSeconds(text, start), 0);
}

class UnreadableStartTime : public ::testing::TestWithParam<const char*> {};

TEST_P(UnreadableStartTime, CountsAsNoTimeWithALogLine) {
    EXPECT_FALSE(MoveByFinger::ParseRunStartTime(GetParam()));
    // Opened after the parse above, so the line it has to hold comes from PlayedSeconds.
    LogCapture log;
    EXPECT_EQ(MoveByFinger::PlayedSeconds(GetParam(), std::time(nullptr)), 0);
    EXPECT_TRUE(log.contains("cannot be read"));
}

// Besides other formats and trailing text, the list holds dates of the right shape with impossible
// values. mktime would quietly turn 2024-02-30 into 1 March, and 2023-02-29 as well, so its
// success alone does not prove a date; such fields have to be refused.
INSTANTIATE_TEST_SUITE_P(MoveByFinger, UnreadableStartTime,
                         ::testing::Values("", "yesterday", "6/7/2024 1:04:09 PM", "07.06.2024 13:04:09",
                                           "2024-06-07T13:04:09", "2024-06-07 13:04:09 extra",
                                           "2024-13-07 13:04:09", "2024-02-30 13:04:09",
                                           "2023-02-29 10:00:00", "2024-06-07 24:00:00",
                                           "2024-06-07 13:60:00", "2024-06-07 13:04:60",
                                           "2024-06-0x 13:04:09"));

TEST(RunStartTime, AStartAheadOfTheClockCountsAsNoTime) {
    const std::time_t now = std::time(nullptr);
    LogCapture log;
    // The plain difference would be -90; a negative duration has to come out as 0.
    EXPECT_EQ(MoveByFinger::PlayedSeconds(MoveByFinger::RunStartTimeText(now + 90), now), 0);
    EXPECT_TRUE(log.contains("ahead of the clock"));
}

// ---- the result window ----

TEST_F(MoveByFingerResultsTest, TheResultsFillTheWindowAsTheVeilStartsToOpen) {
    // The run starts 100000 s before the real time, while the clock set below stands 3725 s after
    // the start. Only a controller that asks clockNow shows 01:02:05; the real clock would give
    // 27:46:40 or a little more.
    const std::time_t start = std::time(nullptr) - 100000;
    SaveStore::shared().writeString(keys::TrovPlayedTime, MoveByFinger::RunStartTimeText(start));
    SaveStore::shared().writeInt(keys::TrovPlayedCard, 14);
    SaveStore::shared().writeInt(keys::TrovDamageDone, 37);
    SaveStore::shared().writeInt(keys::TrovKilledEnemy, 9);
    SaveStore::shared().writeInt(keys::TrovFoodEaten, 21);
    beginPlay();
    controller->clockNow = [start] { return start + 3725; };
    host.clearSounds();

    controller->ShowResults(true);
    EXPECT_FALSE(services->isCanMove());
    EXPECT_TRUE(veil->object().activeSelf());
    EXPECT_FLOAT_EQ(veilFade(), 0.85f) << "the veil closes from dissolved";
    EXPECT_EQ(timesPlayed("miasm"), 1);
    // The veil closes from 0.85 to 0 in 2 s, so half way it stands at 0.425. The checks that
    // follow, at 1.95 s and 2.05 s, bracket the moment when it is closed and the window may
    // appear.
    seconds(1.0);
    EXPECT_NEAR(veilFade(), 0.425f, 0.03f);
    seconds(0.95);
    EXPECT_FALSE(windowResult->activeSelf()) << "not before the veil has closed";
    seconds(0.1);
    EXPECT_TRUE(windowResult->activeSelf());
    EXPECT_EQ(timesPlayed("miasm"), 2);
    EXPECT_EQ(resultTxt->text, "Victory");
    EXPECT_TRUE(portrait->activeSelf()) << "a win leaves the new hero's picture as the scene set it";
    EXPECT_EQ(resultTime->text, "Time 01:02:05");
    EXPECT_EQ(resultCards->text, "Cards 14");
    EXPECT_EQ(resultDamage->text, "Damage 37");
    EXPECT_EQ(resultKilled->text, "Slain 9");
    EXPECT_EQ(resultFood->text, "Food 21");
    EXPECT_EQ(resultDestroyed->text, "Burnt 0") << "a missing statistic reads 0";
    EXPECT_TRUE(veil->object().activeSelf());

    seconds(2.0);
    EXPECT_FALSE(veil->object().activeSelf());
    EXPECT_FLOAT_EQ(veilFade(), 0.85f);
    services->BoardDealt(); // a routine finishing late must not give play back
    seconds(0.1);
    EXPECT_FALSE(services->isCanMove());
}

TEST_F(MoveByFingerResultsTest, AnUnreadableStartTimeShowsNoDurationAndTheResultsGoOn) {
    SaveStore::shared().writeString(keys::TrovPlayedTime, "Friday, 7 June 2024, 13:04");
    beginPlay();
    controller->ShowResults(false);
    seconds(2.1);
    EXPECT_TRUE(windowResult->activeSelf());
    EXPECT_EQ(resultTime->text, "Time 00:00:00");
    EXPECT_EQ(resultTxt->text, "Defeat");
}

TEST_F(MoveByFingerResultsTest, AHeroThatDiesEndsTheRunInTheLossResults) {
    SaveStore::shared().writeString(keys::TrovPlayedTime, MoveByFinger::RunStartTimeText(std::time(nullptr)));
    beginPlay();
    hero->curLife = 2;
    // Nothing here calls ShowResults: the death has to start the results by itself. The hero's
    // object is inactive, but a direct call like this one runs all the same.
    hero->TakeDamage(5, true, false, DamageType::enemy);
    EXPECT_TRUE(hero->isDeath);
    EXPECT_FALSE(services->isCanMove());
    EXPECT_TRUE(veil->object().activeSelf()) << "the results begin at once";
    seconds(2.1);
    EXPECT_TRUE(windowResult->activeSelf());
    EXPECT_EQ(resultTxt->text, "Defeat");
    EXPECT_FALSE(portrait->activeSelf()) << "a loss hides the new hero's picture";
    seconds(2.0);
    EXPECT_FALSE(services->isCanMove());
    EXPECT_EQ(timesPlayed("death"), 1);
}

TEST_F(MoveByFingerResultsTest, AKilledBossStartsTheWinBeforeItsFadeAndPaysTenCrystalsAfter) {
    beginPlay();
    Card& boss = makeFoe(CardType::boss, EnemyType::bossCyclop, 3, 2);
    host.step(engine);
    const Ref<Card> card(&boss);

    boss.TakeHit(3);
    EXPECT_FALSE(services->isCanMove()) << "the win results have begun";
    EXPECT_TRUE(veil->object().activeSelf());
    EXPECT_FLOAT_EQ(veilFade(), 0.85f);
    EXPECT_TRUE(card) << "the boss has not yet faded out";
    EXPECT_EQ(SaveStore::shared().readInt(keys::Crystal, 0), 0);

    // The boss goes 0.3 s + timeDestroyCard after the hit. The checks stand 0.05 s before and
    // after that moment, so the crystals have to come with the card's end and not with the kill.
    seconds(0.3 + services->timeDestroyCard - 0.05);
    EXPECT_TRUE(card);
    EXPECT_EQ(SaveStore::shared().readInt(keys::Crystal, 0), 0);
    seconds(0.1);
    EXPECT_FALSE(card) << "gone when its fade ends";
    EXPECT_EQ(SaveStore::shared().readInt(keys::Crystal, 0), 10);
    seconds(0.8);
    EXPECT_TRUE(windowResult->activeSelf());
    EXPECT_EQ(resultTxt->text, "Victory");
    EXPECT_EQ(SaveStore::shared().readInt(keys::TrovKilledEnemy, 0), 1);
}

TEST_F(MoveByFingerResultsTest, ADeathAfterTheBossDiedDoesNotTurnTheWinIntoALoss) {
    beginPlay();
    controller->ShowResults(true);
    seconds(0.5);
    hero->curLife = 1;
    hero->TakeDamage(3, true, false, DamageType::enemy); // a strike of a turn still running
    // 2.1 s after ShowResults the veil has closed and has been opening for 0.1 of its 2 s, which
    // gives 0.85 x 0.05 = 0.0425. Had the death begun the results anew, a second veil would be 1.6
    // s into its closing and stand near 0.17.
    seconds(1.6);
    EXPECT_EQ(resultTxt->text, "Victory");
    EXPECT_TRUE(portrait->activeSelf());
    EXPECT_NEAR(veilFade(), 0.85f * 0.05f, 0.03f) << "one veil, opening on time";
}

// ---- leaving the run ----

TEST_F(MoveByFingerResultsTest, TheLeaveQuestionHidesTheBoardAndNoBringsItBackAsItWas) {
    beginPlay();
    Card& faceUp = makeCard(CardType::gold, {-2, 0, 0});
    Card& turning = makeCard(CardType::food, {2, 0, 0});
    Card& handCard = makeCard(CardType::food, {0, -3, 0}, [](Card& c) { c.inHand = c.isShow = true; });
    // makeCard lists every card as a deck card. The hand card was made last, so the last entry is
    // the one to take out; with another card made after it, this line would remove the wrong one.
    dungeon->allDeckCards.erase(dungeon->allDeckCards.end() - 1); // the hand card is not on the board
    dungeon->allHandCards.push_back(&handCard);
    dungeon->allBorders.push_back(board->addChild("Border"));
    dungeon->allBorders.push_back(board->addChild("Border"));
    host.step(engine);
    faceUp.isShow = true;
    faceUp.backCard->setActive(false);
    // Read after the set-up frame, so that anything written up to then is not taken for a change
    // made by the question.
    const std::string saveBefore = test::readBytes(saveFile());
    const Vec2 overTurning = Engine::worldToCanvas({2, 0});

    // Three frames leave the card part way round, so IsExit hides it in mid-turn. A second later
    // it has to lie flat, face-up and catching the pointer again, which shows that hiding the
    // board does not stop the turn.
    turning.Reveal(false); // the question comes while a card is turning over
    host.step(engine, 3);
    controller->IsExit();
    host.step(engine);
    EXPECT_TRUE(windowIsExit->activeSelf());
    EXPECT_TRUE(services->isCanMove()) << "the question does not block play";
    for (const Ref<SceneObject>& border : dungeon->allBorders)
        EXPECT_FALSE(border->activeSelf());
    EXPECT_TRUE(engine.pointer().raycast(overTurning).empty()) << "a hidden card catches no pointer";
    // Whether the last frame drew the card's picture where the card lies.
    auto drawn = [&](const Card& card) {
        // The picture alone would not do: the hand card and the turning card are both food and
        // share one. The drawn centre therefore has to lie within one canvas unit of the card's
        // place in x and in y.
        const Vec3 at = card.object().position();
        const Vec2 centre = Engine::worldToCanvas({at.x, at.y});
        return std::any_of(host.lastDraw().begin(), host.lastDraw().end(), [&](const DrawCommand& d) {
            return d.kind == DrawCommand::Kind::Image && d.image.picture == card.mainImage->picture &&
                   std::fabs(d.image.quad.centre.x - centre.x) < 1 &&
                   std::fabs(d.image.quad.centre.y - centre.y) < 1;
        });
    };
    EXPECT_FALSE(drawn(faceUp));
    EXPECT_TRUE(drawn(handCard)) << "hand cards stay shown";

    seconds(1.0);
    controller->NoExit();
    host.step(engine);
    EXPECT_FALSE(windowIsExit->activeSelf());
    EXPECT_TRUE(services->isCanMove());
    for (const Ref<SceneObject>& border : dungeon->allBorders)
        EXPECT_TRUE(border->activeSelf());
    EXPECT_TRUE(drawn(faceUp));
    EXPECT_TRUE(faceUp.object().activeSelf());
    EXPECT_TRUE(turning.isShow) << "the turn went on under the question";
    EXPECT_FALSE(turning.backCard->activeSelf());
    EXPECT_FLOAT_EQ(turning.object().localRotation.y, 0.0f);
    const auto hits = engine.pointer().raycast(overTurning);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object, &turning.object());
    EXPECT_EQ(test::readBytes(saveFile()), saveBefore) << "no save key changed";
}

TEST_F(MoveByFingerResultsTest, LeavingClosesTheVeilThenLoadsTheMenuWithoutTheMusicAndWritesNothing) {
    int menuLoads = 0;
    // Takes the place of the main menu as scene 0 and counts how often it is loaded.
    engine.registerScene(0, [&](Engine&) { ++menuLoads; });
    SceneObject* music = &musicSource->object(); // the level's music
    // keepOnLoad lets an object outlive a scene change, so the music's end below shows that
    // leaving the run removes it, not the load alone.
    engine.keepOnLoad(music);
    const Ref<SceneObject> musicRef = music->ref();
    beginPlay();
    const std::string saveBefore = test::readBytes(saveFile());

    controller->IsExit();
    controller->YesExit();
    EXPECT_FALSE(services->isCanMove());
    EXPECT_TRUE(veil->object().activeSelf());
    EXPECT_FLOAT_EQ(veilFade(), 0.85f);
    // Stops 0.05 s short of the veil's full time: the menu has to wait for the closed veil. The
    // next wait of 0.1 s passes that moment.
    seconds(10 * services->timeMove - 0.05);
    EXPECT_EQ(menuLoads, 0);
    EXPECT_TRUE(musicRef);
    EXPECT_NEAR(veilFade(), 0.0f, 0.03f) << "all but closed";
    EXPECT_FALSE(windowResult->activeSelf()) << "leaving shows no results";
    // Taken while the controller lives, because the fixture's plain pointers lead to destroyed
    // objects once the menu has loaded. A Ref can still be asked then and turns false.
    const Ref<MoveByFinger> level(controller);
    seconds(0.1);
    // The level scene is gone from here on: only references are read.
    EXPECT_EQ(menuLoads, 1);
    EXPECT_FALSE(level);
    EXPECT_FALSE(musicRef) << "the level's music does not follow into the menu";
    EXPECT_EQ(test::readBytes(saveFile()), saveBefore);
}

} // namespace
} // namespace mk
