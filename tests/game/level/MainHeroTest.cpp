// The hero's level start, its stat operations, the redraw of its panel and the relic bar.
#include "LevelFixture.h"
#include "engine/platform/Log.h"
#include <cmath>

namespace mk {
namespace {

// The hero on its hand-made panel, the play controller running beside it.
class HeroTest : public test::LevelFixture {
  protected:
    HeroTest() : LevelFixture(test::heroOnItsPanel()) {}
};

// Index of the mage's row in the hero tables. Its life 12, mana 16 and fear 10 differ from the
// knight's 16, 8 and 8, so a start that read row 0 by mistake would fail the checks.
constexpr int kMage = int(HeroType::mage);

// FirstTime 0 marks a new run: the start fills life and hunger up to the table's maximum and
// begins mana, fear and armor at 0.
TEST_F(HeroTest, ANewRunTakesItsStatsFromTheHeroTablesAndSavesThem) {
    save(keys::Hero, kMage);
    save(keys::FirstTime, 0);
    // A flag of 1 means the relic's change has already been made. If these stayed set, relics
    // carried in the new run would change no maximum, so the list below expects the five flags
    // back at 0.
    for (auto key : {keys::RelicAddMaxHP, keys::RelicAddMaxMana, keys::RelicAddMaxFear,
                     keys::RelicAddMaxHungry, keys::RelicMoreHungryLessHp})
        save(key, 1); // left over from the last run
    MainHero& hero = startHero();

    EXPECT_EQ(hero.heroType, HeroType::mage);
    EXPECT_EQ(hero.maxLife, test::kHeroLife[kMage]);
    EXPECT_EQ(hero.curLife, test::kHeroLife[kMage]);
    EXPECT_EQ(hero.maxHungry, test::kHeroHungry[kMage]);
    EXPECT_EQ(hero.curHungry, test::kHeroHungry[kMage]);
    EXPECT_EQ(hero.maxMana, test::kHeroMana[kMage]);
    EXPECT_EQ(hero.curMana, 0);
    EXPECT_EQ(hero.maxFear, test::kHeroFear[kMage]);
    EXPECT_EQ(hero.curFear, 0);
    EXPECT_EQ(hero.curArmor, 0);
    EXPECT_FALSE(hero.isFear || hero.isHungry || hero.isBlindness || hero.isWeakness || hero.isCurse ||
                 hero.isSilence || hero.isRegeneration || hero.isDeath);
    EXPECT_EQ(hero.manaForSpell, test::kManaForSkills[kMage]);
    EXPECT_EQ(hero.manaForSpellTxt->text, std::to_string(test::kManaForSkills[kMage]));
    EXPECT_EQ(hero.nameHero->text, "Hero2");
    EXPECT_EQ(hero.heroPortrait->picture, "Heroes/h2");
    for (int i = 0; i < kHeroTypeCount; ++i)
        EXPECT_EQ(hero.skills[std::size_t(i)]->activeSelf(), i == kMage) << "skill button " << i;
    EXPECT_FALSE(hero.changeResolution->activeSelf());
    EXPECT_FALSE(hero.changeSpeed->activeSelf());
    EXPECT_FALSE(hero.crystalTxt->object().parent()->activeSelf()) << "no crystal counter in the level";
    EXPECT_EQ(engine.clock().targetFrameRate(), 60);

    // Plain numbers instead of table lookups: 12, 14, 16 and 10 are the mage's life, hunger, mana
    // and fear. The start has to write these keys itself, since a later floor reads its stats from
    // them.
    const std::vector<std::pair<std::string_view, int>> expected{
        {keys::CurLife, 12},          {keys::MaxLife, 12},
        {keys::CurHungry, 14},        {keys::MaxHungry, 14},
        {keys::CurMana, 0},           {keys::MaxMana, 16},
        {keys::CurFear, 0},           {keys::MaxFear, 10},
        {keys::CurArmor, 0},          {keys::IsFear, 0},
        {keys::IsHungry, 0},          {keys::IsBlindness, 0},
        {keys::IsWeakness, 0},        {keys::IsCurse, 0},
        {keys::IsSilence, 0},         {keys::IsRegeneration, 0},
        {keys::RegenerationCount, 0}, {keys::RelicAddMaxHP, 0},
        {keys::RelicAddMaxMana, 0},   {keys::RelicAddMaxFear, 0},
        {keys::RelicAddMaxHungry, 0}, {keys::RelicMoreHungryLessHp, 0}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(saved(key), value) << key;
    EXPECT_EQ(hero.lifeHeroTxt->text, "12 / 12");
    EXPECT_EQ(hero.manaHeroTxt->text, "0 / 16");
}

// One set of carried relics with the results expected after the level start. Current hunger has no
// column, as it must equal heroHungry in each row.
struct RelicMaximaCase {
    const char* name;
    std::vector<int> relics;
    int heroLife, heroHungry; // the table entries of the knight
    int maxLife, curLife, maxHungry, maxMana, maxFear;
};

class RelicMaximaTest : public HeroTest, public ::testing::WithParamInterface<RelicMaximaCase> {};

TEST_P(RelicMaximaTest, TheFirstFloorMakesEachCarriedRelicsChangeOnce) {
    const RelicMaximaCase& c = GetParam();
    save(keys::Hero, 0);
    carry(c.relics);
    // The entries are changed before the level start reads them. An odd value such as 15 shows
    // which way the halving rounds.
    MainHero& hero = startHero([&](MainHero& h) {
        h.heroLife[0] = c.heroLife;
        h.heroHungry[0] = c.heroHungry;
    });
    EXPECT_EQ(hero.maxLife, c.maxLife);
    EXPECT_EQ(hero.curLife, c.curLife);
    EXPECT_EQ(hero.maxHungry, c.maxHungry);
    EXPECT_EQ(hero.curHungry, c.heroHungry) << "the current hunger is not raised with its maximum";
    EXPECT_EQ(hero.maxMana, c.maxMana);
    EXPECT_EQ(hero.maxFear, c.maxFear);
    // In these rows relics 0 to 4 are the ones that change a maximum, and each keeps a once-only
    // flag under the name of its relic type. The higher numbers have no flag to check.
    for (int r : c.relics) {
        if (r <= 4) {
            EXPECT_EQ(saved(toName(RelicType(r))), 1) << "relic " << r;
        }
    }
}

// Relics 0 to 3 add 5 to the maximum of life, mana, fear and hunger. Relic 4 halves life rounding
// down, 15 to 7, and takes hunger from 15 to 23, half as much again rounded up. With {4, 0} the 5
// is added first although relic 4 sits in the earlier slot: 15 + 5 = 20, halved to 10. Halving
// first would give 7 + 5 = 12.
INSTANTIATE_TEST_SUITE_P(
    Relics, RelicMaximaTest,
    ::testing::Values(RelicMaximaCase{"none", {}, 16, 14, 16, 16, 14, 8, 8},
                      RelicMaximaCase{"lifeNotCurrent", {0}, 16, 14, 21, 16, 14, 8, 8},
                      RelicMaximaCase{"mana", {1}, 16, 14, 16, 16, 14, 13, 8},
                      RelicMaximaCase{"fear", {2}, 16, 14, 16, 16, 14, 8, 13},
                      RelicMaximaCase{"hunger", {3}, 16, 14, 16, 16, 19, 8, 8},
                      RelicMaximaCase{"hungerForLife", {4}, 15, 15, 7, 7, 23, 8, 8},
                      RelicMaximaCase{"lifeBeforeHalving", {4, 0}, 15, 15, 10, 10, 23, 8, 8},
                      RelicMaximaCase{"otherRelicsChangeNothing", {5, 11, 26}, 16, 14, 16, 16, 14, 8, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// FirstTime 1 means the run goes on, so the keys win over the tables: maximum life stays 18
// although the vampire's table entry is 13.
TEST_F(HeroTest, ALaterFloorTakesEveryStatAndStatusFromTheKeys) {
    save(keys::Hero, int(HeroType::vampire));
    save(keys::FirstTime, 1);
    // Hunger 0 is stored together with IsHungry 1, and RelicAddMaxHP is already 1, so neither the
    // hunger event nor the relic's +5 may happen a second time.
    const std::vector<std::pair<std::string_view, int>> stored{
        {keys::CurFear, 3},        {keys::CurMana, 4},           {keys::CurLife, 9},
        {keys::CurHungry, 0},      {keys::MaxFear, 11},          {keys::MaxMana, 12},
        {keys::MaxLife, 18},       {keys::MaxHungry, 20},        {keys::CurArmor, 2},
        {keys::IsFear, 1},         {keys::IsHungry, 1},          {keys::IsBlindness, 0},
        {keys::IsWeakness, 1},     {keys::IsCurse, 0},           {keys::IsSilence, 1},
        {keys::IsRegeneration, 1}, {keys::RegenerationCount, 3}, {keys::RelicAddMaxHP, 1}};
    for (const auto& [key, value] : stored)
        save(key, value);
    carry({0});
    Card& card = addHandCard("Bread");
    MainHero& hero = startHero();

    EXPECT_EQ(hero.curFear, 3);
    EXPECT_EQ(hero.curMana, 4);
    EXPECT_EQ(hero.curLife, 9);
    EXPECT_EQ(hero.curHungry, 0);
    EXPECT_EQ(hero.maxFear, 11);
    EXPECT_EQ(hero.maxMana, 12);
    EXPECT_EQ(hero.maxLife, 18) << "the relic's +5 was made on an earlier floor";
    EXPECT_EQ(hero.maxHungry, 20);
    EXPECT_EQ(hero.curArmor, 2);
    EXPECT_TRUE(hero.isFear);
    EXPECT_TRUE(hero.isHungry);
    EXPECT_FALSE(hero.isBlindness);
    EXPECT_TRUE(hero.isWeakness);
    EXPECT_FALSE(hero.isCurse);
    EXPECT_TRUE(hero.isSilence);
    EXPECT_TRUE(hero.isRegeneration);
    EXPECT_EQ(hero.regenerationCount, 3);
    EXPECT_TRUE(hero.statusFear->activeSelf());
    EXPECT_TRUE(hero.statusWeakness->activeSelf());
    EXPECT_FALSE(hero.statusBlindness->activeSelf());
    EXPECT_TRUE(hero.statusSilence->activeSelf());
    EXPECT_TRUE(hero.skillOff->activeSelf());
    EXPECT_FALSE(hero.manaForSpellTxt->object().activeSelf()) << "silence hides the skill cost";
    EXPECT_EQ(hero.regenerationCountTxt->text, "3");
    EXPECT_EQ(hero.armorHeroTxt->text, "2");
    EXPECT_EQ(played(), std::vector<std::string>{}) << "already hungry: no sound again";
    EXPECT_EQ(dungeon->allHandCards.size(), 1u) << "already hungry: no hand card is lost again";
    EXPECT_TRUE(hero.allRelics->child(0)->getComponent<Relic>() != nullptr);
    EXPECT_TRUE(bool(Ref<Card>(&card)));
}

// Relic 0 is carried but its flag is not saved, as for a relic picked up since the last level
// start. The first start takes the maximum from 16 to 21 and leaves current life at 10. The second
// start reads 21 and must not make it 26.
TEST_F(HeroTest, ARelicGainedMidRunChangesTheMaximaAtTheNextFloorOnce) {
    save(keys::FirstTime, 1);
    save(keys::MaxLife, 16);
    save(keys::CurLife, 10);
    save(keys::MaxFear, 8);
    save(keys::MaxHungry, 14);
    save(keys::CurHungry, 14);
    carry({0});
    MainHero& first = startHero();
    EXPECT_EQ(first.maxLife, 21);
    EXPECT_EQ(first.curLife, 10);
    EXPECT_EQ(saved(keys::MaxLife), 21);
    // The old hero is removed and a frame is run for the deletion, so the next floor does not
    // start with two heroes in the scene.
    engine.destroy(&first.object());
    host.step(engine);

    MainHero& next = startHero(); // the floor after
    EXPECT_EQ(next.maxLife, 21);
}

// The stored level counts from 0 and the line from 1, so level 29 reads "Floor 30/30". From level
// 30 on there is no number.
struct FloorLineCase {
    int level;
    const char* line;
};

class FloorLineTest : public HeroTest, public ::testing::WithParamInterface<FloorLineCase> {};

TEST_P(FloorLineTest, TheFloorLineCountsToThirtyThenNamesTheBoss) {
    save(keys::Level, GetParam().level);
    MainHero& hero = startHero();
    EXPECT_EQ(hero.currentLevel->text, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Floors, FloorLineTest,
                         ::testing::Values(FloorLineCase{0, "Floor 1/30"}, FloorLineCase{2, "Floor 3/30"},
                                           FloorLineCase{29, "Floor 30/30"}, FloorLineCase{30, "Boss"},
                                           FloorLineCase{31, "Boss"}));

struct BloodCase {
    int life, maxLife;
    bool little, many;
};

class BloodTest : public HeroTest, public ::testing::WithParamInterface<BloodCase> {};

TEST_P(BloodTest, TheBloodOverlaysFollowTheShareOfLifeLeft) {
    MainHero& hero = startHero();
    // Setting the fields does not redraw the panel. RefreshStats does, so it has to come before
    // the checks.
    hero.maxLife = GetParam().maxLife;
    hero.curLife = GetParam().life;
    hero.RefreshStats();
    EXPECT_EQ(hero.bloodLittle->activeSelf(), GetParam().little);
    EXPECT_EQ(hero.bloodMany->activeSelf(), GetParam().many);
}

// The rows sit close to the limits. 34 of 50 is 68% and shows no overlay, 33 of 50 is 66% and
// shows the light one. 33 of 100 still shows the light one, 32 of 100 the heavy one. 1 of 3 is
// 33.3% and must land on the light side. No row expects both overlays together.
INSTANTIATE_TEST_SUITE_P(Shares, BloodTest,
                         ::testing::Values(BloodCase{34, 50, false, false}, BloodCase{33, 50, true, false},
                                           BloodCase{33, 100, true, false}, BloodCase{32, 100, false, true},
                                           BloodCase{1, 3, true, false}, BloodCase{50, 50, false, false}));

TEST_F(HeroTest, ABarIsAsHighAsItsShareAndDrawsSmallSlicesOnlyWhenFull) {
    MainHero& hero = startHero([](MainHero& h) {
        // The size and place set by the scene count as the full bar. Its centre is at 206.5 and
        // half of 213 is 106.5, which puts the foot at 100.
        h.hungryHeroImg->size = {MainHero::kBarWidth, 213};
        h.hungryHeroImg->object().localPosition = {300, 206.5f, 0}; // full, its foot at 100
    });
    // Three bars cover three cases: mana full at 16 of 16, hunger half full at 7 of 14 and fear
    // empty at 0.
    hero.maxMana = 16;
    hero.curMana = 16;
    hero.maxHungry = 14;
    hero.curHungry = 7;
    hero.curFear = 0;
    hero.RefreshStats();
    EXPECT_FLOAT_EQ(hero.manaHeroImg->size.x, MainHero::kBarWidth);
    EXPECT_FLOAT_EQ(hero.manaHeroImg->size.y, 213.0f);
    // The slice border is divided by 10 for the full bar and by 0.25 for the half-full one below,
    // so the second radius is 40 times the first.
    EXPECT_FLOAT_EQ(hero.manaHeroImg->cornerRadius, MainHero::kBarSliceBorder / 10);
    // Half of 213 is 106.5. To keep the foot at 100 the centre must drop to 100 + 106.5 / 2 =
    // 153.25; changing the height alone would shrink the bar from both ends.
    EXPECT_FLOAT_EQ(hero.hungryHeroImg->size.y, 106.5f);
    EXPECT_FLOAT_EQ(hero.hungryHeroImg->object().localPosition.y, 153.25f) << "the foot stays at 100";
    EXPECT_FLOAT_EQ(hero.hungryHeroImg->object().localPosition.x, 300.0f);
    EXPECT_FLOAT_EQ(hero.hungryHeroImg->cornerRadius, MainHero::kBarSliceBorder / 0.25f);
    EXPECT_FLOAT_EQ(hero.fearHeroImg->size.y, 0.0f);
    EXPECT_EQ(hero.hungryHeroTxt->text, "7 / 14");
}

// One operation and the state expected after it. The columns follow the order of the numbers in
// the rows below.
struct StatCase {
    const char* name;
    std::function<void(MainHero&)> act;
    int life, maxLife, mana, hungry, fear, armor, gold, crystal;
};

class StatOperationTest : public HeroTest, public ::testing::WithParamInterface<StatCase> {};

// The knight starts a floor here with life 10/16, mana 2/8, hunger 5/14, fear 3/8, armor 1, 7 gold, 4
// crystals.
TEST_P(StatOperationTest, EachOperationChangesItsStatAndWritesTheKeys) {
    const StatCase& c = GetParam();
    // With FirstTime 1 the start takes its values from the keys, so each case begins from the same
    // known state instead of the knight's table row.
    save(keys::FirstTime, 1);
    for (const auto& [key, value] : std::vector<std::pair<std::string_view, int>>{{keys::CurLife, 10},
                                                                                  {keys::MaxLife, 16},
                                                                                  {keys::CurMana, 2},
                                                                                  {keys::MaxMana, 8},
                                                                                  {keys::CurHungry, 5},
                                                                                  {keys::MaxHungry, 14},
                                                                                  {keys::CurFear, 3},
                                                                                  {keys::MaxFear, 8},
                                                                                  {keys::CurArmor, 1},
                                                                                  {keys::Gold, 7},
                                                                                  {keys::Crystal, 4}})
        save(key, value);
    MainHero& hero = startHero();
    c.act(hero);
    EXPECT_EQ(hero.curLife, c.life);
    EXPECT_EQ(hero.maxLife, c.maxLife);
    EXPECT_EQ(hero.curMana, c.mana);
    EXPECT_EQ(hero.curHungry, c.hungry);
    EXPECT_EQ(hero.curFear, c.fear);
    EXPECT_EQ(hero.curArmor, c.armor);
    // The keys are read right after the call with no frame in between, so the operation has to
    // store its result itself.
    EXPECT_EQ(saved(keys::CurLife), c.life);
    EXPECT_EQ(saved(keys::MaxLife), c.maxLife);
    EXPECT_EQ(saved(keys::CurMana), c.mana);
    EXPECT_EQ(saved(keys::CurHungry), c.hungry);
    EXPECT_EQ(saved(keys::CurFear), c.fear);
    EXPECT_EQ(saved(keys::CurArmor), c.armor);
    EXPECT_EQ(saved(keys::Gold), c.gold);
    EXPECT_EQ(saved(keys::Crystal), c.crystal);
    // The sign before the number is the Cyrillic letter U+0445, not a Latin x. The two look alike,
    // but changing one side only makes the comparison fail.
    EXPECT_EQ(hero.goldTxt->text, "\u0445 " + std::to_string(c.gold));
    EXPECT_EQ(hero.crystalTxt->text, "\u0445 " + std::to_string(c.crystal));
}

// An operation that did nothing would leave 10, 16, 2, 5, 3, 1, 7, 4, so each row shows what it
// touches. AddMaxLife(2) raises both life numbers, 10/16 to 12/18. AddMana(9) would reach 11 and
// stops at 8. AddFear(20) passes the maximum of 8, and fear drops to 0 instead of staying there.
// LowerFear(5) from 3 stops at 0. Paying is AddGold with a negative amount.
INSTANTIATE_TEST_SUITE_P(
    Operations, StatOperationTest,
    ::testing::Values(
        StatCase{"AddLife", [](MainHero& h) { h.AddLife(3); }, 13, 16, 2, 5, 3, 1, 7, 4},
        StatCase{"AddLifeCapped", [](MainHero& h) { h.AddLife(30); }, 16, 16, 2, 5, 3, 1, 7, 4},
        StatCase{"AddMaxLifeUncapped", [](MainHero& h) { h.AddMaxLife(2); }, 12, 18, 2, 5, 3, 1, 7, 4},
        StatCase{"AddManaCapped", [](MainHero& h) { h.AddMana(9); }, 10, 16, 8, 5, 3, 1, 7, 4},
        StatCase{"AddHungryCapped", [](MainHero& h) { h.AddHungry(20); }, 10, 16, 2, 14, 3, 1, 7, 4},
        StatCase{"AddFear", [](MainHero& h) { h.AddFear(2); }, 10, 16, 2, 5, 5, 1, 7, 4},
        StatCase{"AddFearToTheMaximumOverflows", [](MainHero& h) { h.AddFear(20); }, 10, 16, 2, 5, 0, 1, 7,
                 4},
        StatCase{"LowerFearNotBelowZero", [](MainHero& h) { h.LowerFear(5); }, 10, 16, 2, 5, 0, 1, 7, 4},
        StatCase{"AddArmor", [](MainHero& h) { h.AddArmor(3); }, 10, 16, 2, 5, 3, 4, 7, 4},
        StatCase{"SetArmor", [](MainHero& h) { h.SetArmor(6); }, 10, 16, 2, 5, 3, 6, 7, 4},
        StatCase{"AddGold", [](MainHero& h) { h.AddGold(5); }, 10, 16, 2, 5, 3, 1, 12, 4},
        StatCase{"PayWithGold", [](MainHero& h) { h.AddGold(-7); }, 10, 16, 2, 5, 3, 1, 0, 4},
        StatCase{"AddCrystal", [](MainHero& h) { h.AddCrystal(2); }, 10, 16, 2, 5, 3, 1, 7, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroTest, AnAddedStatPulsesItsTextOutAndBack) {
    MainHero& hero = startHero();
    SceneObject& lifeText = hero.lifeHeroTxt->object();
    hero.AddLife(1);
    // Halfway through the way out the scale is 1 + 0.5 * 0.5 = 1.25. The tolerance leaves room for
    // the length of a frame.
    host.stepSeconds(engine, 0.1);
    EXPECT_NEAR(lifeText.localScale.x, 1.25f, 0.03f) << "linear, towards 1.5 over 0.2 s";
    host.stepSeconds(engine, 0.1);
    EXPECT_LT(lifeText.localScale.x, 1.25f) << "the way back began after 0.1 s, while the way out still ran";
    EXPECT_GT(lifeText.localScale.x, 1.0f);
    // After 0.4 s in total the text must be back at its first size, otherwise repeated gains would
    // leave it a little larger each time.
    host.stepSeconds(engine, 0.2);
    EXPECT_FLOAT_EQ(lifeText.localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(lifeText.localScale.y, 1.0f);
}

// Armor 0 is written as an empty text, not as "0". The rule has to hold at the level start and
// after both AddArmor and SetArmor.
TEST_F(HeroTest, ArmorShowsItsMarkOnlyWhileAboveZero) {
    MainHero& hero = startHero();
    EXPECT_FALSE(hero.armorImg->activeSelf());
    EXPECT_EQ(hero.armorHeroTxt->text, "");
    hero.AddArmor(2);
    EXPECT_TRUE(hero.armorImg->activeSelf());
    EXPECT_EQ(hero.armorHeroTxt->text, "2");
    hero.SetArmor(0);
    EXPECT_FALSE(hero.armorImg->activeSelf());
    EXPECT_EQ(hero.armorHeroTxt->text, "");
}

TEST_F(HeroTest, HungerRunningOutInFearLosesOneRandomHandCardOnce) {
    MainHero& hero = startHero();
    // A Ref turns false once its object is deleted, so the lost card can be counted below without
    // reading a dead pointer. Which of the three goes is random, so only the number is checked.
    std::vector<Ref<Card>> hand{&addHandCard("A"), &addHandCard("B"), &addHandCard("C")};
    host.step(engine);
    // The state is set on the fields directly. SpendHungry(1) then takes hunger from 1 to 0, and
    // that step is what costs the card.
    hero.isFear = true;
    hero.curHungry = 1;
    hero.SpendHungry(1);
    EXPECT_TRUE(hero.isHungry);
    EXPECT_TRUE(hero.statusHungry->activeSelf());
    EXPECT_TRUE(hero.statusVFX->activeSelf());
    EXPECT_EQ(dungeon->allHandCards.size(), 2u);
    EXPECT_EQ(timesPlayed("hungry"), 1);
    // The hand list is shorter at once, but the object's deletion needs a frame before the Refs
    // can show it.
    host.step(engine);
    int gone = 0;
    for (const auto& card : hand)
        gone += !card;
    EXPECT_EQ(gone, 1) << "the lost card's object is deleted";

    // Both calls work on the hero while hunger is still 0. As isHungry is already set, no second
    // card may go and no second sound may play.
    hero.RefreshStats();
    hero.AddMana(1);
    EXPECT_EQ(dungeon->allHandCards.size(), 2u);
    EXPECT_EQ(timesPlayed("hungry"), 1);

    hero.AddHungry(2);
    EXPECT_FALSE(hero.isHungry);
    EXPECT_FALSE(hero.statusHungry->activeSelf());
}

// The counterpart of the test above: the flag and the sound need only hunger 0, while losing a
// card needs fear as well.
TEST_F(HeroTest, HungerRunningOutWithoutFearKeepsTheHand) {
    MainHero& hero = startHero();
    addHandCard("A");
    hero.curHungry = 1;
    hero.SpendHungry(1);
    EXPECT_TRUE(hero.isHungry);
    EXPECT_EQ(dungeon->allHandCards.size(), 1u);
    EXPECT_EQ(timesPlayed("hungry"), 1);
}

TEST_F(HeroTest, HasRelicAnswersForTheBarAndFlashesTheRelicFound) {
    // The numbers are out of order on purpose: the bar must follow the slots, 12, 3, 21, and not
    // sort by relic number.
    carry({12, 3, 21});
    MainHero& hero = startHero();
    ASSERT_EQ(liveRelics(hero), 3u);
    EXPECT_EQ(relicInBar(hero, 0)->relicType, RelicType::relic_playCardAddMana);
    EXPECT_EQ(relicInBar(hero, 1)->relicType, RelicType::relic_addMaxHungry);
    EXPECT_EQ(relicInBar(hero, 2)->relicType, RelicType::relic_lessFearAfterEnemy);
    EXPECT_EQ(relicInBar(hero, 2)->services.get(), services);
    host.stepSeconds(engine, 1.0); // the level start's flash of relic 3 is over

    // Taken before the calls, so the same object can be followed through its flash: off its size
    // after 0.05 s and back at 1 after 0.75 s.
    SceneObject& found = relicInBar(hero, 2)->object();
    EXPECT_TRUE(hero.HasRelic(RelicType::relic_lessFearAfterEnemy));
    EXPECT_FALSE(hero.HasRelic(RelicType::relic_noFoodIfEnemy));
    host.stepSeconds(engine, 0.05);
    EXPECT_NE(found.localScale.x, 1.0f) << "the relic found flashes";
    // The first relic keeps its size, so the flash belongs to the relic asked for and not to the
    // whole bar.
    EXPECT_FLOAT_EQ(relicInBar(hero, 0)->object().localScale.x, 1.0f);
    host.stepSeconds(engine, 0.7);
    EXPECT_FLOAT_EQ(found.localScale.x, 1.0f);
}

TEST_F(HeroTest, ReloadingTheRelicBarKeepsSlotOrderAndDropsTheOldRelics) {
    carry({5});
    MainHero& hero = startHero();
    carry({17, 7});
    // A second load in the middle of a level. The old relic's object may still hang under the bar
    // until a frame has run, so it must not be counted before that. This is why childCount is
    // checked only after the step.
    hero.LoadRelics();
    EXPECT_EQ(liveRelics(hero), 2u);
    EXPECT_TRUE(hero.HasRelic(RelicType::relic_playCardTripleResult)) << "at once, in the same frame";
    EXPECT_FALSE(hero.HasRelic(RelicType::relic_afterKillHP)) << "the old bar is gone at once too";
    host.step(engine);
    ASSERT_EQ(hero.allRelics->childCount(), 2u);
    EXPECT_EQ(relicInBar(hero, 0)->relicType, RelicType::relic_playCardTripleResult);
    EXPECT_EQ(relicInBar(hero, 1)->relicType, RelicType::relic_afterKillHungry);
}

struct BadSlotCase {
    const char* name;
    const char* text; // nullptr: the key is missing
};

class BadRelicSlotTest : public HeroTest, public ::testing::WithParamInterface<BadSlotCase> {};

TEST_P(BadRelicSlotTest, ASlotThatNamesNoRelicIsSkippedWithALogLine) {
    // Good relics stand on both sides of the bad slot 1, so skipping it must not end the loading.
    // Relic 2 from slot 2 then takes the second place in the bar, with no gap left.
    save(keys::RelicCount, 3);
    SaveStore::shared().writeString(keys::relicSlot(0), "9");
    if (GetParam().text) SaveStore::shared().writeString(keys::relicSlot(1), GetParam().text);
    SaveStore::shared().writeString(keys::relicSlot(2), "2");
    LogCapture log;
    MainHero& hero = startHero();
    ASSERT_EQ(liveRelics(hero), 2u) << "no phantom relic";
    EXPECT_EQ(relicInBar(hero, 0)->relicType, RelicType::relic_afterKillFear);
    EXPECT_EQ(relicInBar(hero, 1)->relicType, RelicType::relic_addMaxFear);
    EXPECT_TRUE(log.contains("Relic_1")) << "the skipped slot is named";
    // Relic 0 is what a careless conversion would make of an empty text or a word, so its absence
    // shows that an unreadable slot is not taken for a 0.
    EXPECT_FALSE(hero.HasRelic(RelicType::relic_addMaxHP));
    EXPECT_EQ(hero.maxFear, test::kHeroFear[0] + 5) << "the good slots still act";
}

// The texts test different ways to fail: "3x" begins like relic 3, 27 is one past the last relic
// 26, and 99999999999 does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Slots, BadRelicSlotTest,
                         ::testing::Values(BadSlotCase{"missing", nullptr}, BadSlotCase{"empty", ""},
                                           BadSlotCase{"word", "bear"}, BadSlotCase{"trailing", "3x"},
                                           BadSlotCase{"negative", "-1"}, BadSlotCase{"tooLarge", "27"},
                                           BadSlotCase{"huge", "99999999999"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroTest, HoveringTheHeroShowsItsDescriptionAndLeavingClearsIt) {
    // Number 3 is not the default hero, so the text shows that the description is picked by the
    // saved hero.
    save(keys::Hero, 3);
    MainHero& hero = startHero();
    hero.EnterMouse();
    EXPECT_EQ(services->information->text, "About hero 3");
    EXPECT_EQ(services->information->color, services->informColor);
    hero.ExitMouse();
    EXPECT_EQ(services->information->text, "");
    EXPECT_EQ(played(), std::vector<std::string>{});
}

// The hero tables have six rows, so an index of 9 would read past their end. The start falls back
// to row 0, and the log line names the key, the value and the range.
TEST_F(HeroTest, ASavedHeroOutsideTheTablesPlaysTheKnightWithALogLine) {
    save(keys::Hero, 9);
    LogCapture log;
    MainHero& hero = startHero();
    EXPECT_EQ(hero.heroType, HeroType::knight);
    EXPECT_EQ(hero.maxLife, test::kHeroLife[0]);
    EXPECT_TRUE(log.contains("\"Hero\" holds 9, outside 0 to 5; 0 is used"));
}

} // namespace
} // namespace mk
