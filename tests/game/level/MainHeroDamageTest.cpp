// How the hero is hurt, starves, gains statuses on a fear overflow, has its stats dealt by chaos, and dies.
#include "LevelFixture.h"
#include "engine/platform/Log.h"
#include <numeric>

namespace mk {
namespace {

// A knight on a later floor with life 10/20, mana 3/10, hunger 5/10, fear 2/10.
class DamageTest : public test::LevelFixture {
  protected:
    DamageTest() : LevelFixture(test::heroOnItsPanel()) {}

    // Every stat and status key is written out before startHero(), so a hero started again in the
    // same test begins from these numbers and not from what the previous one saved. Tests that
    // need other values change the fields of the returned hero, which leaves the save untouched
    // until the hero writes it.
    MainHero& knight(HeroType type = HeroType::knight) {
        save(keys::Hero, int(type));
        save(keys::FirstTime, 1);
        for (const auto& [key, value] :
             std::vector<std::pair<std::string_view, int>>{{keys::CurLife, 10},
                                                           {keys::MaxLife, 20},
                                                           {keys::CurMana, 3},
                                                           {keys::MaxMana, 10},
                                                           {keys::CurHungry, 5},
                                                           {keys::MaxHungry, 10},
                                                           {keys::CurFear, 2},
                                                           {keys::MaxFear, 10},
                                                           {keys::CurArmor, 0},
                                                           {keys::IsFear, 0},
                                                           {keys::IsHungry, 0},
                                                           {keys::IsBlindness, 0},
                                                           {keys::IsWeakness, 0},
                                                           {keys::IsCurse, 0},
                                                           {keys::IsSilence, 0},
                                                           {keys::IsRegeneration, 0},
                                                           {keys::RegenerationCount, 0}})
            save(key, value);
        return startHero();
    }
};

// One hit on a hero with 10 life. armor and cursed are the state before the hit; flash says
// whether the damage screen lights up, which goes with lost life, and shake whether the panel
// moves, which goes with any hit that is not from hunger.
struct HitCase {
    const char* name;
    int armor;
    bool cursed;
    int amount;
    bool ignoreArmor, fromHunger;
    int armorAfter, lifeAfter;
    bool flash, shake;
};

// WithParamInterface adds only the parameter, because DamageTest already brings the googletest
// fixture base; TestWithParam would bring a second one.
class TakeDamageTest : public DamageTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(TakeDamageTest, CurseThenArmorThenLife) {
    const HitCase& c = GetParam();
    // The pulse is tied to a handheld host; NoPhonePulseOnTheDesktop leaves this unset and expects
    // none.
    host.handheld = true;
    MainHero& hero = knight();
    // Armor and curse are set on the live hero only, so the saved values checked below can match
    // only if TakeDamage writes them itself.
    hero.curArmor = c.armor;
    hero.isCurse = c.cursed;
    SceneObject& panel = *hero.snakeObject;
    hero.TakeDamage(c.amount, c.ignoreArmor, c.fromHunger, DamageType::trap);
    EXPECT_EQ(hero.curArmor, c.armorAfter);
    EXPECT_EQ(hero.curLife, c.lifeAfter);
    EXPECT_EQ(saved(keys::CurArmor), c.armorAfter);
    EXPECT_EQ(saved(keys::CurLife), c.lifeAfter);
    EXPECT_EQ(timesPlayed("enemyAttack"), 1) << "every hit sounds";
    EXPECT_EQ(host.haptics.size(), 1u) << "and pulses the phone";
    EXPECT_FLOAT_EQ(hero.damageScreenEffect->color.a, c.flash ? 1.0f : 0.0f);
    // This samples the middle of the shake, when the panel must be off its resting place. The next
    // step brings the total to 0.55 s, by which time it must be back.
    host.stepSeconds(engine, 0.05);
    EXPECT_EQ(panel.localPosition == Vec3{}, !c.shake);
    host.stepSeconds(engine, 0.5);
    EXPECT_EQ(panel.localPosition, Vec3{}) << "the shake ends where it began";
    if (c.flash) {
        // 0.55 s into the fade gives 1 - 0.55 = 0.45; the tolerance leaves room for frame-sized
        // steps.
        EXPECT_NEAR(hero.damageScreenEffect->color.a, 0.45f, 0.03f) << "a linear fade over 1 s";
    }
    host.stepSeconds(engine, 0.5);
    EXPECT_FLOAT_EQ(hero.damageScreenEffect->color.a, 0.0f);
}

// The order is curse, then armor, then life. With armor 3, a cursed hit of 2 becomes 3 and is
// soaked up whole; taking armor first would leave 1 armor and still cost a life. With armor 2 the
// same hit leaves 1 for life, so 10 becomes 9. Armor of -2 adds nothing to a hit of 1 and ends at
// 0, and a hunger hit of 1 stays 1 under a curse.
INSTANTIATE_TEST_SUITE_P(
    Hits, TakeDamageTest,
    ::testing::Values(HitCase{"armorTooThin", 3, false, 5, false, false, 0, 8, true, true},
                      HitCase{"armorHolds", 5, false, 3, false, false, 2, 10, false, true},
                      HitCase{"armorJustHolds", 2, false, 2, false, false, 0, 10, false, true},
                      HitCase{"cursedAgainstArmor", 2, true, 2, false, false, 0, 9, true, true},
                      HitCase{"curseComesBeforeArmor", 3, true, 2, false, false, 0, 10, false, true},
                      HitCase{"ignoresArmor", 5, false, 2, true, false, 5, 8, true, true},
                      HitCase{"cursedIgnoringArmor", 5, true, 1, true, false, 5, 8, true, true},
                      HitCase{"negativeArmorAbsorbsNothing", -2, false, 1, false, false, 0, 9, true, true},
                      HitCase{"cursedHungerIsNotCursed", 0, true, 1, true, true, 0, 9, true, false},
                      HitCase{"lifeNotBelowZero", 0, false, 25, false, false, 0, 0, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamageTest, NoPhonePulseOnTheDesktop) {
    MainHero& hero = knight();
    hero.TakeDamage(1, false, false, DamageType::enemy);
    EXPECT_TRUE(host.haptics.empty());
}

TEST_F(DamageTest, AShakeOnAShakeStillEndsWhereThePanelRested) {
    MainHero& hero = knight();
    // A resting place away from the origin shows that the shake returns to where the panel stood
    // and not simply to zero.
    hero.snakeObject->localPosition = {40, -7, 0};
    hero.TakeDamage(1, false, false, DamageType::enemy);
    host.stepSeconds(engine, 0.05);
    // The second hit lands while the first shake still has the panel displaced. If it took that
    // position as the resting place, the panel would end up shifted for good.
    hero.TakeDamage(1, false, false, DamageType::enemy);
    host.stepSeconds(engine, 0.5);
    EXPECT_EQ(hero.snakeObject->localPosition, (Vec3{40, -7, 0}));
}

// One spend of food with hunger already at 0. Fear goes from 2 to 3 for each hero, while the type
// decides whether armor takes part.
struct StarvingCase {
    const char* name;
    HeroType hero;
    int armor;
    bool cursed;
    int armorAfter, lifeAfter, fearAfter;
};

class StarvingTest : public DamageTest, public ::testing::WithParamInterface<StarvingCase> {};

TEST_P(StarvingTest, AStarvingHeroIsFrightenedAndHurt) {
    const StarvingCase& c = GetParam();
    MainHero& hero = knight(c.hero);
    hero.curHungry = 0;
    hero.curArmor = c.armor;
    hero.isCurse = c.cursed;
    // The refresh with hunger at 0 runs before the sounds are cleared, so the count below covers
    // the spend alone.
    hero.RefreshStats();
    host.clearSounds();
    // The counter is compared with its own earlier value, since the fixture does not set this key.
    const int eaten = saved(keys::TrovFoodEaten);
    hero.SpendHungry(1);
    EXPECT_EQ(hero.curArmor, c.armorAfter);
    EXPECT_EQ(hero.curLife, c.lifeAfter);
    EXPECT_EQ(hero.curFear, c.fearAfter);
    EXPECT_EQ(hero.curHungry, 0);
    EXPECT_EQ(saved(keys::TrovFoodEaten), eaten) << "nothing is eaten";
    EXPECT_EQ(saved(keys::CurFear), c.fearAfter);
    EXPECT_EQ(timesPlayed("enemyAttack"), 1);
    host.stepSeconds(engine, 0.05);
    EXPECT_EQ(hero.snakeObject->localPosition, Vec3{}) << "hunger does not shake";
}

// The knight's armor of 1 absorbs the hunger hit and life stays at 10. The vampire keeps its armor
// and loses the life instead, 10 to 9. The cursed mage also ends at 9, not 8, because the curse
// does not add to hunger damage.
INSTANTIATE_TEST_SUITE_P(
    Heroes, StarvingTest,
    ::testing::Values(StarvingCase{"knightArmorSoaksIt", HeroType::knight, 1, false, 0, 10, 3},
                      StarvingCase{"knightWithoutArmor", HeroType::knight, 0, false, 0, 9, 3},
                      StarvingCase{"vampire", HeroType::vampire, 1, false, 1, 9, 3},
                      StarvingCase{"cursedMage", HeroType::mage, 0, true, 0, 9, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Starving depends on hunger being 0 before the spend. Spending 3 of 2 stops at 0 without harm,
// yet the food counter grows by the full 3, from 4 to 7; only the following spend costs a life and
// adds a fear.
TEST_F(DamageTest, TheSpendThatEmptiesHungerDoesNotHurtTheNextOneDoes) {
    MainHero& hero = knight();
    hero.curHungry = 2;
    save(keys::TrovFoodEaten, 4);
    hero.SpendHungry(3);
    EXPECT_EQ(hero.curHungry, 0);
    EXPECT_EQ(saved(keys::TrovFoodEaten), 7);
    EXPECT_EQ(hero.curLife, 10);
    EXPECT_EQ(hero.curFear, 2);
    EXPECT_TRUE(hero.isHungry);
    hero.SpendHungry(1);
    EXPECT_EQ(hero.curLife, 9);
    EXPECT_EQ(hero.curFear, 3);
}

// The relief is one fear per call, whatever the amount: spending 3 takes fear from 2 to 1 and
// hunger from 5 to 2. The last spend empties hunger from 1 to 0, which is not yet starving, so
// fear stays at 0.
TEST_F(DamageTest, AVampireWithFoodLosesOneFearPerSpend) {
    MainHero& hero = knight(HeroType::vampire);
    hero.SpendHungry(3);
    EXPECT_EQ(hero.curHungry, 2);
    EXPECT_EQ(hero.curFear, 1);
    hero.SpendHungry(1);
    hero.SpendHungry(1);
    EXPECT_EQ(hero.curFear, 0) << "not below zero";
    EXPECT_EQ(hero.curHungry, 0);
}

TEST_F(DamageTest, StarvingAtTheFearMaximumOverflowsIntoAStatus) {
    MainHero& hero = knight();
    hero.curHungry = 0;
    // The starving spend adds 1, so fear reaches its maximum of 10 exactly; reaching it is enough
    // to overflow, and fear is emptied in the same call.
    hero.curFear = 9;
    hero.RefreshStats();
    hero.SpendHungry(1);
    EXPECT_EQ(hero.curFear, 0);
    EXPECT_EQ(int(hero.isFear) + hero.isBlindness + hero.isWeakness + hero.isCurse + hero.isSilence, 1);
}

TEST_F(DamageTest, AFearOverflowGivesOneNewNegativeStatus) {
    MainHero& hero = knight();
    hero.curFear = hero.maxFear;
    host.clearSounds();
    hero.RefreshStats();
    EXPECT_EQ(hero.curFear, 0);
    // Each flag is paired with its key, and the key is read back twice below: as an int for the
    // status held now and as a bool for the lasting record. Which status is dealt is left open, so
    // the test checks that flag and save agree and that just one is set.
    const std::vector<std::pair<bool, std::string_view>> statuses{{hero.isFear, keys::IsFear},
                                                                  {hero.isBlindness, keys::IsBlindness},
                                                                  {hero.isWeakness, keys::IsWeakness},
                                                                  {hero.isCurse, keys::IsCurse},
                                                                  {hero.isSilence, keys::IsSilence}};
    int gained = 0;
    for (const auto& [on, key] : statuses) {
        gained += on;
        EXPECT_EQ(saved(key), on ? 1 : 0) << key;
        EXPECT_EQ(SaveStore::shared().readBool(key, false), on) << "the ever-had record of " << key;
    }
    EXPECT_EQ(gained, 1);
    EXPECT_EQ(saved(keys::AchiveRun5Negative), 1);
    EXPECT_TRUE(hero.statusVFX->activeSelf());
    EXPECT_EQ(timesPlayed("hungry"), 1);
    EXPECT_EQ(achievements(), std::vector<std::string>{"first_failure"});
    EXPECT_EQ(saved(keys::CurFear), 0);
}

TEST_F(DamageTest, BlindnessShowsOnEveryCardAtOnce) {
    MainHero& hero = knight();
    Card& inHand = addHandCard("Hand");
    inHand.hero = &hero;
    host.step(engine);
    const std::string seen = inHand.valueTxt->text;
    // Without this guard the later check could pass on a card that showed a question mark from the
    // start.
    ASSERT_NE(seen, "?");
    hero.isBlindness = true;
    // No engine step follows, so the card has to be redrawn inside RefreshStatuses itself.
    hero.RefreshStatuses();
    EXPECT_EQ(inHand.valueTxt->text, "?");
    EXPECT_TRUE(hero.statusBlindness->activeSelf());
}

// An overflow by a hero who already holds four statuses, with the achievements expected in the
// order they are reported.
struct OverflowCase {
    const char* name;
    int runCountBefore;       // "AchiveRun5Negative" before the overflow
    bool silenceEverRecorded; // the bool record of silence (held now) is true
    std::vector<std::string> reported;
};

class FourStatusesTest : public DamageTest, public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(FourStatusesTest, TheFifthStatusIsGivenWithItsAchievements) {
    const OverflowCase& c = GetParam();
    MainHero& hero = knight();
    // With a single status left to give, the result does not depend on the random pick.
    hero.isFear = hero.isBlindness = hero.isWeakness = hero.isSilence = true; // curse is missing
    for (auto key : {keys::EverFear, keys::EverBlindness, keys::EverWeakness})
        SaveStore::shared().writeBool(key, true);
    SaveStore::shared().writeBool(keys::EverSilence, c.silenceEverRecorded);
    save(keys::AchiveRun5Negative, c.runCountBefore);
    hero.curFear = hero.maxFear;
    hero.RefreshStats();
    EXPECT_TRUE(hero.isCurse);
    EXPECT_TRUE(hero.statusCurse->activeSelf());
    EXPECT_TRUE(SaveStore::shared().readBool(keys::EverCurse, false));
    EXPECT_EQ(saved(keys::IsCurse), 1);
    EXPECT_EQ(hero.curFear, 0);
    EXPECT_EQ(saved(keys::AchiveRun5Negative), c.runCountBefore + 1);
    EXPECT_EQ(achievements(), c.reported);
}

// The counter of this run and the lasting records are judged apart. Going from 4 to 5 brings
// "immortal", while 2 to 3 does not. "collector" needs all five bool records, the curse one being
// written by this very overflow, so a missing silence record withholds it even though silence is
// held.
INSTANTIATE_TEST_SUITE_P(
    Runs, FourStatusesTest,
    ::testing::Values(
        OverflowCase{"allFiveInThisRun", 4, true, {"first_failure", "4negativeNow", "collector", "immortal"}},
        OverflowCase{"fewCountedInThisRun", 2, true, {"first_failure", "4negativeNow", "collector"}},
        OverflowCase{
            "theRecordsDecideTheCollector", 4, false, {"first_failure", "4negativeNow", "immortal"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamageTest, WithAllFiveStatusesTheOverflowOnlyEmptiesFear) {
    MainHero& hero = knight();
    hero.isFear = hero.isBlindness = hero.isWeakness = hero.isCurse = hero.isSilence = true;
    save(keys::AchiveRun5Negative, 5);
    // Fear of 12 against a maximum of 10 must drop to 0, not to the remainder of 2.
    hero.curFear = hero.maxFear + 2;
    host.clearSounds();
    hero.RefreshStats();
    EXPECT_EQ(hero.curFear, 0);
    EXPECT_EQ(saved(keys::AchiveRun5Negative), 5);
    EXPECT_EQ(played(), std::vector<std::string>{});
    EXPECT_FALSE(hero.statusVFX->activeSelf());
    EXPECT_TRUE(achievements().empty());
}

int statSum(const MainHero& h) {
    return h.curLife + h.curMana + h.curHungry + h.curFear;
}

// The sum is kept except for an overflow: fear dealt up to 4 is emptied by the refresh and leaves
// a status behind, so those 4 points are added back before comparing with 21. For example, 17
// points left plus one status still accounts for 21.
TEST_F(DamageTest, ChaosDealsTheSameSumOutWithinTheMaxima) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // The seed is set before the hero starts, so any random draw made during the start repeats
        // as well.
        Random::shared().seed(seed);
        MainHero& hero = knight();
        hero.maxFear = 4;
        hero.curFear = 3; // life 10/20, mana 3/10, hunger 5/10: 21 points
        MainHeroTestAccess::RedistributeStats(hero);
        EXPECT_LE(hero.curLife, 20);
        EXPECT_LE(hero.curMana, 10);
        EXPECT_LE(hero.curHungry, 10);
        EXPECT_LT(hero.curFear, 4) << "fear dealt up to its maximum overflows at the refresh";
        const int statuses =
            int(hero.isFear) + hero.isBlindness + hero.isWeakness + hero.isCurse + hero.isSilence;
        EXPECT_EQ(statSum(hero) + (statuses ? 4 : 0), 21) << "seed " << seed;
        EXPECT_EQ(saved(keys::CurLife), hero.curLife);
        EXPECT_EQ(hero.isDeath, hero.curLife == 0);
        // The old hero is destroyed and the engine stepped once before the next round starts its
        // own.
        engine.destroy(&hero.object());
        host.step(engine);
    }
}

// Both rounds must start from equal stats as well as an equal seed; knight() ensures that by
// rewriting the save that the first deal changed.
TEST_F(DamageTest, ChaosIsTheSameDealForTheSameSeed) {
    std::vector<int> first;
    for (int round = 0; round < 2; ++round) {
        Random::shared().seed(77);
        MainHero& hero = knight();
        MainHeroTestAccess::RedistributeStats(hero);
        std::vector<int> now{hero.curLife, hero.curMana, hero.curHungry, hero.curFear};
        if (round == 0)
            first = now;
        else
            EXPECT_EQ(now, first);
        engine.destroy(&hero.object());
        host.step(engine);
    }
}

TEST_F(DamageTest, ChaosThatDealsNoLifeKillsBySpell) {
    MainHero& hero = knight();
    // The 20 points still fit into the other three stats, which have room for 30, so only life
    // ends up empty.
    hero.maxLife = 0; // no point can land on life
    MainHeroTestAccess::RedistributeStats(hero);
    EXPECT_EQ(hero.curLife, 0);
    EXPECT_TRUE(hero.isDeath);
    EXPECT_TRUE(reported("spell_death"));
}

TEST_F(DamageTest, ChaosOfNothingLeavesNothingAndKills) {
    MainHero& hero = knight();
    hero.curLife = hero.curMana = hero.curHungry = hero.curFear = 0;
    MainHeroTestAccess::RedistributeStats(hero);
    EXPECT_EQ(statSum(hero), 0);
    EXPECT_TRUE(hero.isDeath);
    EXPECT_TRUE(reported("spell_death"));
}

// Once every stat is full, 10 points have nowhere to go; the deal has to stop there instead of
// searching for room forever. Fear is not checked, because a full fear overflows at the refresh.
TEST_F(DamageTest, ChaosWithMorePointsThanRoomEndsWithALogLine) {
    MainHero& hero = knight();
    hero.curLife = 50; // 60 points, room for 50
    // The capture has to exist before the call whose log line it is to catch.
    LogCapture log;
    MainHeroTestAccess::RedistributeStats(hero);
    EXPECT_EQ(hero.curLife, 20);
    EXPECT_EQ(hero.curMana, 10);
    EXPECT_EQ(hero.curHungry, 10);
    EXPECT_TRUE(log.contains("chaos"));
}

// The kind of the fatal blow and the one achievement it must report.
struct DeathCase {
    DamageType kind;
    const char* achievement;
};

class DeathTest : public DamageTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathTest, DeathReportsItsKindAndOpensTheResultsAsALoss) {
    MainHero& hero = knight();
    musicSource->clip = test::makeClip("music", 10);
    // A looping clip does not run out by itself, so silence afterwards means that death stopped
    // the music.
    musicSource->loop = true;
    musicSource->play();
    host.clearSounds();
    // Moves have to be allowed first, otherwise the isCanMove check after the death would prove
    // nothing.
    services->BoardDealt(); // play is free
    // A hit of 10 that ignores armor equals the remaining life, so this also covers life reaching
    // exactly 0.
    hero.TakeDamage(10, true, false, GetParam().kind);

    EXPECT_EQ(hero.curLife, 0);
    EXPECT_TRUE(hero.isDeath);
    EXPECT_EQ(achievements(), std::vector<std::string>{GetParam().achievement});
    EXPECT_FALSE(services->isCanMove());
    EXPECT_FALSE(musicSource->isPlaying());
    EXPECT_EQ(played(), (std::vector<std::string>{"enemyAttack", "death"}));
    host.stepSeconds(engine, 2.5); // the results' veil closes and opens again
    EXPECT_TRUE(controller->windowResult->activeSelf());
    EXPECT_EQ(controller->resultTxt->text, "Fallen");
    EXPECT_FALSE(controller->newHeroPortrait->activeSelf()) << "a loss hides the new hero";
    EXPECT_EQ(timesPlayed("gameOver"), 1);
}

// The test names come from toName, so each kind needs a distinct name made of characters that
// googletest accepts.
INSTANTIATE_TEST_SUITE_P(Kinds, DeathTest,
                         ::testing::Values(DeathCase{DamageType::spell, "spell_death"},
                                           DeathCase{DamageType::hungry, "hungry_death"},
                                           DeathCase{DamageType::trap, "trap_death"},
                                           DeathCase{DamageType::enemy, "enemy_death"}),
                         [](const auto& info) { return std::string(toName(info.param.kind)); });

// The two samples, at 0.45 s and 0.55 s, enclose the moment the death sound ends. A sting played
// together with the death would fail the first, one that comes too late the second.
TEST_F(DamageTest, TheGameOverStingFollowsWhenTheDeathSoundEnds) {
    MainHero& hero = knight();
    host.clearSounds();
    hero.TakeDamage(30, false, false, DamageType::enemy);
    host.stepSeconds(engine, 0.45);
    EXPECT_EQ(timesPlayed("gameOver"), 0);
    host.stepSeconds(engine, 0.1);
    EXPECT_EQ(timesPlayed("gameOver"), 1);
}

TEST_F(DamageTest, AfterDeathDamageAndASecondDeathDoNothing) {
    MainHero& hero = knight();
    hero.TakeDamage(30, false, false, DamageType::enemy);
    // The full second lets the delayed sting play out before the sounds are cleared; otherwise it
    // would be counted against the steps below.
    host.stepSeconds(engine, 1);
    host.clearSounds();
    // Armor is given after death so that a hit still being processed would show: 2 damage would
    // leave 1 of the 3.
    hero.curArmor = 3;
    hero.TakeDamage(2, false, false, DamageType::trap);
    EXPECT_EQ(hero.curArmor, 3);
    EXPECT_EQ(played(), std::vector<std::string>{});
    hero.RefreshStats(); // life still 0: Die again
    host.stepSeconds(engine, 1);
    EXPECT_EQ(played(), std::vector<std::string>{});
    // One entry shows that neither the later trap hit nor the repeated death reported anything
    // more, and that the first cause stands.
    EXPECT_EQ(achievements(), std::vector<std::string>{"enemy_death"});
}

} // namespace
} // namespace mk
