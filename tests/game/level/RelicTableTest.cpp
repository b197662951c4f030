// Every relic at the moment it acts, one row each: carried alone into the real level, its moment brought
// about through the pointer (a floor's start, a kill, a discard, the n-th counted play, an opening, a
// spell, the skill), and the hero or the board read back.
#include "LevelFixture.h"
#include <functional>

namespace mk::test {
namespace {

// A snapshot of what a relic can change, taken before the moment and compared afterwards. It is
// filled by position, so the order of the fields must match the list in numbers().
struct HeroNumbers {
    int life, maxLife, mana, maxMana, hunger, maxHunger, fear, maxFear, armor, gold;
};

// Declared ahead because the two need each other: a row's functions take the fixture, and the
// fixture takes the row as its parameter.
class RelicAtItsMoment;

// One relic's row. Its three functions run in the order arrange, moment, expect, with the level
// started between the first two.
struct RelicCase {
    const char* name;
    RelicType relic;
    std::function<void(RunSetup&)> arrange;        // the run it is carried into, beyond the common one
    std::function<void(RelicAtItsMoment&)> moment; // brings its moment about
    std::function<void(RelicAtItsMoment&, const HeroNumbers& before)> expect;
};

class RelicAtItsMoment : public LevelFixture, public ::testing::WithParamInterface<RelicCase> {
  public:
    // The run every row starts from: floor 6 (three enemies), life 10 of 20, hunger 10 of 14, fear 3.
    static RunSetup commonRun(RelicType relic) {
        RunSetup run;
        // The relic is carried alone, so no other relic can add to the numbers a row checks.
        run.relics = {int(relic)};
        run.hand = {{CardType::food, 3, -1}, {CardType::food, 3, -1}};
        // A row overrides one of these by appending the same key again, which relies on the
        // entries being applied in order with the last one winning.
        run.stats = {{keys::CurLife, 10},   {keys::MaxLife, 20},   {keys::CurMana, 5}, {keys::MaxMana, 10},
                     {keys::CurHungry, 10}, {keys::MaxHungry, 14}, {keys::CurFear, 3}, {keys::MaxFear, 10},
                     {keys::CurArmor, 0},   {keys::Gold, 10}};
        return run;
    }
    HeroNumbers numbers() const {
        const MainHero& h = *hero;
        // Gold is read from the store, while the other numbers come from the hero.
        return {h.curLife,   h.maxLife, h.curMana, h.maxMana,  h.curHungry,
                h.maxHungry, h.curFear, h.maxFear, h.curArmor, SaveStore::shared().readInt(keys::Gold, 0)};
    }

    // ---- the moments ----
    Card* enemy(int life, int attack, std::size_t which = 0) { return plainEnemy(life, attack, which); }
    Card* quietCard() {
        using T = CardType;
        // Kinds that are neither enemy nor trap, so opening one does not set off what a row
        // expects of those.
        return faceDownOf({T::gold, T::mana, T::weapon, T::armor, T::spell, T::maxLife});
    }
    void settle() {
        // The fixed wait lets the consequences get under way before the wait for free play, which
        // could otherwise end at once. A failed assertion here leaves only this function; the test
        // body looks for it after the moment.
        seconds(0.8);
        ASSERT_TRUE(stepUntilFree());
    }
    void openAndSettle(Card& card) {
        open(card);
        settle();
    }
    // A face-up enemy of one life struck down bare-handed.
    void killAnEnemy() {
        // One life, so a bare-handed blow kills it, and no attack, so the hero's life changes only
        // through the relic.
        Card* foe = enemy(1, 0);
        ASSERT_NE(foe, nullptr);
        openAndSettle(*foe);
        // Taken after the opening and before the blow, which keeps whatever the opening cost the
        // hero out of the comparison.
        before = numbers();
        tap(*foe);
        settle();
    }
    void discardAHandCard() {
        before = numbers();
        drag(*handCard(0), *discardPlace());
        settle();
    }
    // Food tapped onto the hero as the n-th counted play of the run.
    void countedPlay(int n) {
        // The store holds the plays made so far, so the next one becomes the n-th: for n = 5 it
        // saves 4, and the food tapped below is the fifth.
        save(keys::CountPlayCard, n - 1);
        before = numbers();
        // Read before the tap, because playing the card uses it up. The hunger rows need it to
        // separate the food's own effect from the relic's.
        foodValue = handCard(0)->value;
        tap(*handCard(0));
        settle();
    }
    void openAnEnemy() {
        Card* foe = enemy(5, 0);
        ASSERT_NE(foe, nullptr);
        // Here the opening is itself the moment, so the snapshot comes before it, unlike in a
        // kill.
        before = numbers();
        openAndSettle(*foe);
    }
    void openATrap() {
        // A damage trap is preferred and an alarm serves when there is none face-down or face-up
        // on the board; with neither, the row fails.
        Card* trap = firstOnBoard(CardType::trapDamage);
        if (!trap) trap = firstOnBoard(CardType::trapAlarm);
        ASSERT_NE(trap, nullptr);
        trap->value = 0; // it hurts nobody, so only the relic changes the hero
        before = numbers();
        openAndSettle(*trap);
    }
    void openAQuietCard() {
        Card* card = quietCard();
        ASSERT_NE(card, nullptr);
        before = numbers();
        openAndSettle(*card);
    }

    HeroNumbers before{};
    int foodValue = 0;
    // Set by the moment and read by the expectation, for relics that act on an enemy and not on
    // the hero.
    Card* watched = nullptr; // a face-up enemy a row reads back
};

// The floor holding a trap: floor 13 of this seed holds a damage trap, an alarm and two enemies.
void onTrapFloor(RunSetup& run) {
    run.floor = 13;
    run.seed = 1;
}
void belowHalfLife(RunSetup& run) {
    // Takes the place of the common 10, which is exactly half of 20 and so not below it.
    run.stats.push_back({keys::CurLife, 9});
}
void nothingMore(RunSetup&) {}

TEST_P(RelicAtItsMoment, ActsAsItsDescriptionSays) {
    const RelicCase& c = GetParam();
    RunSetup run = commonRun(c.relic);
    // The changes have to be made before the level starts, since the run is read at that point.
    c.arrange(run);
    play(run);
    if (HasFatalFailure()) return;
    // The snapshot for rows whose moment takes none. Relics of the floor's start have already
    // acted by now, which is why their rows compare with fixed numbers such as 25 for a maximum
    // life of 20.
    before = numbers();
    c.moment(*this);
    if (HasFatalFailure()) return;
    // The snapshot is passed by reference to the fixture's own member, so an expectation sees the
    // one its moment took last.
    c.expect(*this, before);
}

using F = RelicAtItsMoment;
using B = HeroNumbers;

// The floor's start: the run's first floor with the relic, the maxima of the common run changed once.
void atFloorStart(F&) {}

// One row per relic. Rows without a special arrangement use nothingMore, and gains are chosen to
// stay within the maxima: 10 hunger plus a food of 3 plus 1 from the relic gives 14, just the
// maximum.
const RelicCase kRelics[] = {
    {"AddMaxHP", RelicType::relic_addMaxHP, nothingMore, atFloorStart,
     [](F& f, const B&) {
         EXPECT_EQ(f.hero->maxLife, 25);
         // The saved mark is what keeps the next floor from raising the maximum again.
         EXPECT_EQ(f.saved(keys::RelicAddMaxHP), 1) << "once per run";
     }},
    {"AddMaxMana", RelicType::relic_addMaxMana, nothingMore, atFloorStart,
     [](F& f, const B&) {
         EXPECT_EQ(f.hero->maxMana, 15);
         EXPECT_EQ(f.saved(keys::RelicAddMaxMana), 1);
     }},
    {"AddMaxFear", RelicType::relic_addMaxFear, nothingMore, atFloorStart,
     [](F& f, const B&) {
         EXPECT_EQ(f.hero->maxFear, 15);
         EXPECT_EQ(f.saved(keys::RelicAddMaxFear), 1);
     }},
    {"AddMaxHungry", RelicType::relic_addMaxHungry, nothingMore, atFloorStart,
     [](F& f, const B&) {
         EXPECT_EQ(f.hero->maxHungry, 19);
         EXPECT_EQ(f.saved(keys::RelicAddMaxHungry), 1);
     }},
    {"MoreHungryLessHp", RelicType::relic_moreHungryLessHp, nothingMore, atFloorStart,
     [](F& f, const B&) {
         EXPECT_EQ(f.hero->maxHungry, 21) << "14 x 1.5";
         EXPECT_EQ(f.hero->maxLife, 10) << "20 halved";
         // The current life of 10 just fits under the halved maximum, so it is unchanged.
         EXPECT_EQ(f.hero->curLife, 10);
         EXPECT_EQ(f.saved(keys::RelicMoreHungryLessHp), 1);
     }},
    {"AfterKillHP", RelicType::relic_afterKillHP, nothingMore, [](F& f) { f.killAnEnemy(); },
     [](F& f, const B& b) { EXPECT_EQ(f.hero->curLife, b.life + 1); }},
    {"AfterKillMana", RelicType::relic_afterKillMana, nothingMore, [](F& f) { f.killAnEnemy(); },
     [](F& f, const B& b) { EXPECT_EQ(f.hero->curMana, b.mana + 1); }},
    {"AfterKillHungry", RelicType::relic_afterKillHungry, nothingMore, [](F& f) { f.killAnEnemy(); },
     [](F& f, const B& b) { EXPECT_EQ(f.hero->curHungry, b.hunger + 1); }},
    {"AfterKillArmor", RelicType::relic_afterKillArmor, nothingMore, [](F& f) { f.killAnEnemy(); },
     [](F& f, const B& b) { EXPECT_EQ(f.hero->curArmor, b.armor + 1); }},
    {"AfterKillFear", RelicType::relic_afterKillFear, nothingMore, [](F& f) { f.killAnEnemy(); },
     [](F& f, const B& b) { EXPECT_EQ(f.hero->curFear, b.fear - 1); }},
    {"DestroyCardGold", RelicType::relic_destroyCardGold, nothingMore, [](F& f) { f.discardAHandCard(); },
     [](F& f, const B& b) { EXPECT_EQ(f.saved(keys::Gold), b.gold + 1); }},
    {"PlayCardAddArmor", RelicType::relic_playCardAddArmor, nothingMore, [](F& f) { f.countedPlay(5); },
     [](F& f, const B& b) { EXPECT_EQ(f.hero->curArmor, b.armor + 1); }},
    {"PlayCardAddMana", RelicType::relic_playCardAddMana, nothingMore, [](F& f) { f.countedPlay(5); },
     [](F& f, const B& b) { EXPECT_EQ(f.hero->curMana, b.mana + 1); }},
    {"PlayCardAddHungry", RelicType::relic_playCardAddHungry, nothingMore, [](F& f) { f.countedPlay(5); },
     [](F& f, const B& b) { EXPECT_EQ(f.hero->curHungry, b.hunger + f.foodValue + 1); }},
    {"PlayCardAddFear", RelicType::relic_playCardAddFear, nothingMore, [](F& f) { f.countedPlay(5); },
     [](F& f, const B& b) { EXPECT_EQ(f.hero->curFear, b.fear - 1); }},
    {"PlayCardAddHp", RelicType::relic_playCardAddHp, nothingMore, [](F& f) { f.countedPlay(7); },
     [](F& f, const B& b) { EXPECT_EQ(f.hero->curLife, b.life + 1); }},
    {"PlayCardDamageRandomEnemy", RelicType::relic_playCardDamageRandomEnemy, nothingMore,
     [](F& f) {
         f.watched = f.enemy(5, 0);
         ASSERT_NE(f.watched, nullptr);
         // Only this enemy is turned face-up, which leaves the random choice a single target and
         // makes the result certain.
         f.openAndSettle(*f.watched);
         f.countedPlay(5);
     },
     [](F& f, const B&) { EXPECT_EQ(f.watched->value, 4) << "the only face-up enemy took 1"; }},
    {"PlayCardTripleResult", RelicType::relic_playCardTripleResult,
     [](RunSetup& run) {
         // Starts hungrier so that the tripled food fits: 2 + 3 x 3 = 11 stays under 14, whereas
         // the common 10 would run into the maximum and hide the factor.
         run.stats.push_back({keys::CurHungry, 2});
     },
     [](F& f) { f.countedPlay(15); },
     [](F& f, const B& b) { EXPECT_EQ(f.hero->curHungry, b.hunger + 3 * f.foodValue); }},
    {"NoHungryIfLessHp", RelicType::relic_noHungryIfLessHp, belowHalfLife, [](F& f) { f.openAQuietCard(); },
     [](F& f, const B& b) { EXPECT_EQ(f.hero->curHungry, b.hunger) << "opening cost no hunger"; }},
    {"UseSpellGetMana", RelicType::relic_useSpellGetMana,
     [](RunSetup& run) {
         // Replaces the common hand instead of adding to it, so the spell is the first card and
         // the one tapped.
         run.hand = {{CardType::spell, int(SpellType::mark), 1}};
     },
     [](F& f) {
         f.before = f.numbers();
         f.tap(*f.handCard(0));
         f.settle();
     },
     [](F& f, const B& b) { EXPECT_EQ(f.hero->curMana, b.mana + 1) << "the mark took effect"; }},
    {"AutomatSkillAfterShowCard", RelicType::relic_automatSkillAfterShowCard,
     [](RunSetup& run) {
         // The skill heals by the armor, so with none it would show nothing. With 3 the life goes
         // from 10 to 13, well below the maximum of 20.
         run.stats.push_back({keys::CurArmor, 3});
     },
     [](F& f) { f.countedPlay(3); },
     [](F& f, const B& b) {
         EXPECT_EQ(f.hero->curLife, b.life + 3) << "the knight's skill heals by the armor";
         EXPECT_EQ(f.hero->curMana, b.mana) << "free of mana";
     }},
    {"LessFearAfterEnemy", RelicType::relic_lessFearAfterEnemy, nothingMore, [](F& f) { f.openAnEnemy(); },
     [](F& f, const B& b) { EXPECT_EQ(f.hero->curFear, b.fear - 1); }},
    {"LessFearAfterTrap", RelicType::relic_lessFearAfterTrap, onTrapFloor, [](F& f) { f.openATrap(); },
     [](F& f, const B& b) { EXPECT_EQ(f.hero->curFear, b.fear - 1); }},
    {"NoFoodIfEnemy", RelicType::relic_noFoodIfEnemy, nothingMore, [](F& f) { f.openAnEnemy(); },
     [](F& f, const B& b) { EXPECT_EQ(f.hero->curHungry, b.hunger); }},
    {"NoFoodIfTrap", RelicType::relic_noFoodIfTrap, onTrapFloor, [](F& f) { f.openATrap(); },
     [](F& f, const B& b) { EXPECT_EQ(f.hero->curHungry, b.hunger); }},
    {"OnShownEnemyAttackAnother", RelicType::relic_onShownEnemyAttackAnother, nothingMore,
     [](F& f) {
         f.watched = f.enemy(5, 0, 0);
         ASSERT_NE(f.watched, nullptr);
         f.openAndSettle(*f.watched);
         // Chosen after the first enemy is open. Its life of 9 and attack of 3 differ, so the
         // watched enemy's 5 - 3 = 2 shows that the attack is what strikes.
         Card* next = f.enemy(9, 3, 1);
         ASSERT_NE(next, nullptr);
         f.openAndSettle(*next);
     },
     [](F& f, const B&) { EXPECT_EQ(f.watched->value, 2) << "struck for the new enemy's attack of 3"; }},
    {"OnShownEnemyAttackAll", RelicType::relic_onShownEnemyAttackAll, nothingMore,
     [](F& f) {
         f.watched = f.enemy(5, 0);
         ASSERT_NE(f.watched, nullptr);
         f.openAndSettle(*f.watched);
         // Any opened card sets this relic off; a quiet one will do, and it adds no second enemy
         // to the picture.
         f.openAQuietCard();
     },
     [](F& f, const B&) { EXPECT_EQ(f.watched->value, 4) << "every face-up enemy took 1"; }},
};

INSTANTIATE_TEST_SUITE_P(EveryRelic, RelicAtItsMoment, ::testing::ValuesIn(kRelics),
                         [](const auto& info) { return std::string(info.param.name); });

using RelicTableTest = LevelFixture;

// The free skill of relic 20 comes with a counted play that holds play blocked itself (a weapon's
// strike): play stays blocked until that strike and the enemy turn after it are over.
TEST_F(RelicTableTest, AFreeSkillInsideAStrikeLeavesPlayBlockedUntilTheStrikeEnds) {
    RunSetup run;
    run.hero = HeroType::barbarian;
    run.relics = {int(RelicType::relic_automatSkillAfterShowCard)};
    run.hand = {{CardType::weapon, 2, 3, "sickle"}};
    play(run);
    Card* foe = nullptr;
    // Every enemy is made plain, with life enough to outlast the strike and no attack, so neither
    // a death nor a wounded hero disturbs the timing. The last one in the list becomes the target.
    for (Card* enemy : boardCards(CardType::enemy)) {
        enemy->enemyType = EnemyType::none;
        enemy->value = 30;
        enemy->valueAttack = 0;
        foe = enemy;
    }
    ASSERT_NE(foe, nullptr);
    open(*foe);
    ASSERT_TRUE(stepUntilFree());
    seconds(0.5);
    ASSERT_TRUE(stepUntilFree());
    save(keys::CountPlayCard, 2); // the strike is the third counted play

    // The strike spends one marker of the weapon, so a smaller count is the sign that it has
    // settled.
    const int markers = int(handCard(0)->allPoints.size());
    drag(*handCard(0), foe->object());
    bool freedDuringTheStrike = false;
    // Play is sampled before each step, beginning right after the drag. The loop stops as soon as
    // the marker is gone, so play given back in that same frame is not held against the strike,
    // and the frame limit ends a strike that never settles.
    for (int frame = 0; frame < 120 && int(handCard(0)->allPoints.size()) == markers; ++frame) {
        freedDuringTheStrike = freedDuringTheStrike || services->isCanMove();
        frames(1);
    }
    // Also tells a settled strike from a loop that merely ran out of frames, in which case the
    // next check would prove little.
    EXPECT_EQ(int(handCard(0)->allPoints.size()), markers - 1) << "the strike settled";
    EXPECT_FALSE(freedDuringTheStrike);
    EXPECT_TRUE(store().readBool(keys::SkillBarbarian, false)) << "the free skill ran";
}

// Every relic has its row.
TEST(RelicTable, HoldsARowForEveryRelic) {
    // Indexed by the relic's number, so the relic values must run from 0 to kRelicTypeCount - 1. A
    // relic added without a row is reported by name below, and the remaining ones are still
    // checked.
    std::vector<bool> seen(kRelicTypeCount, false);
    for (const RelicCase& c : kRelics)
        seen[std::size_t(c.relic)] = true;
    for (int relic = 0; relic < kRelicTypeCount; ++relic)
        EXPECT_TRUE(seen[std::size_t(relic)]) << toName(RelicType(relic));
}

} // namespace
} // namespace mk::test
