// Playing the level as a player does: taps and drags injected into the headless host over the real
// level scene, then the hero's stats, the cards and the saved keys read back.
#include "LevelFixture.h"
#include "game/level/Relic.h"
#include <cmath>

namespace mk::test {
namespace {

using LevelPlayTest = LevelFixture;

// ---- hand cards tapped onto the hero ----

struct TappedValueCase {
    // Used as the end of the test's name, so no two cases may share it.
    const char* name;
    CardType type;
    std::string_view stat; // the saved stat the value lands in
    int stored;            // the stored hand's number: the value, or the armor's table index
};

class TappedValue : public LevelFixture, public ::testing::WithParamInterface<TappedValueCase> {};

TEST_P(TappedValue, FliesToTheHeroAndLandsOnArrival) {
    const TappedValueCase& c = GetParam();
    RunSetup run;
    run.hand = {{c.type, c.stored, 0}};
    play(run);
    Card* card = handCard(0);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->cardType, c.type);
    // Read after the level has started, so that the run's own starting stats are already included.
    const int before = saved(c.stat);
    const int value = card->value; // a knight without armor takes an armor card whole
    // The expected gain comes from the card and not from the stored number, as MaxLife is stored
    // with 0. A value of 0 would let the check on arrival pass without anything having landed.
    ASSERT_GT(value, 0);

    tap(*card);
    // The play is counted at the tap, while the stat waits for the picture. A change that moves
    // either one to the other moment breaks these three checks.
    EXPECT_EQ(saved(keys::TrovPlayedCard), 1);
    EXPECT_EQ(saved(keys::CountPlayCard), 1);
    EXPECT_EQ(saved(c.stat), before) << "the value lands only when the picture arrives";
    seconds(0.7);
    EXPECT_EQ(saved(c.stat), before + value);
    EXPECT_TRUE(dungeon->allHandCards.empty()) << "the used card left the hand";
    EXPECT_EQ(saved(keys::CountHandCards), 0) << "the stored hand follows";
    EXPECT_TRUE(stepUntilFree());
    // Each flag turns to 1 only through its own card: a life card for the first, an armor card for
    // the second. Raising the maximum life does not count as healing.
    EXPECT_EQ(saved(keys::AchiveWithoutHeal), c.type == CardType::life ? 1 : 0);
    EXPECT_EQ(saved(keys::AchiveWithoutArmor), c.type == CardType::armor ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(LevelPlay, TappedValue,
                         ::testing::Values(TappedValueCase{"Food", CardType::food, keys::CurHungry, 3},
                                           TappedValueCase{"Life", CardType::life, keys::CurLife, 4},
                                           TappedValueCase{"MaxLife", CardType::maxLife, keys::MaxLife, 0},
                                           TappedValueCase{"Mana", CardType::mana, keys::CurMana, 3},
                                           TappedValueCase{"Gold", CardType::gold, keys::Gold, 6},
                                           TappedValueCase{"Armor", CardType::armor, keys::CurArmor, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- opening a face-down card ----

// A face-down board card that neither fights nor hurts when it turns up.
Card* quietCard(LevelFixture& f) {
    using T = CardType;
    // Unlike the floor tests' list this one also allows empty cards, because the card only has to
    // be opened and not taken.
    return f.faceDownOf(
        {T::empty, T::food, T::gold, T::life, T::mana, T::maxLife, T::weapon, T::armor, T::spell});
}

TEST_F(LevelPlayTest, OpeningACardCostsHungerAndTheFaceUpEnemiesStrike) {
    play();
    Card* enemy = plainEnemy(5, 2);
    ASSERT_NE(enemy, nullptr);
    tap(*enemy);
    // Hunger is paid at the tap itself, before the card has finished turning: 10 becomes 9.
    EXPECT_EQ(hero->curHungry, 9) << "one hunger step, at exactly half life too";
    EXPECT_EQ(timesPlayed("tapOnCardSnd"), 1);
    ASSERT_TRUE(stepUntilFree());
    EXPECT_TRUE(enemy->isShow);
    EXPECT_EQ(hero->curLife, 10) << "an enemy still face-down when the turn walks past it does not strike";

    // This second opening finds the first enemy face-up, so now the turn costs life: 10 less an
    // attack of 2 is 8.
    Card* quiet = quietCard(*this);
    ASSERT_NE(quiet, nullptr);
    tap(*quiet);
    EXPECT_EQ(hero->curHungry, 8);
    // The enemies' turn is announced at the tap and blocks play until it is over; the flag is
    // checked again after the wait.
    EXPECT_TRUE(services->isEnemyAttack());
    EXPECT_FALSE(services->isCanMove());
    ASSERT_TRUE(stepUntilFree());
    EXPECT_EQ(hero->curLife, 8) << "the face-up enemy struck once";
    EXPECT_EQ(saved(keys::CurLife), 8);
    EXPECT_FALSE(services->isEnemyAttack());
}

TEST_F(LevelPlayTest, BelowHalfLifeTheRelicSparesTheHunger) {
    RunSetup run;
    run.relics = {18}; // relic_noHungryIfLessHp
    // The default hero has 10 of 20 life, exactly half. One point less is the highest life at
    // which the relic must spare the hunger.
    run.stats.push_back({keys::CurLife, 9});
    play(run);
    Card* quiet = quietCard(*this);
    ASSERT_NE(quiet, nullptr);
    tap(*quiet);
    EXPECT_EQ(hero->curHungry, 10);
}

// ---- dragged cards ----

TEST_F(LevelPlayTest, AWeaponDraggedOntoAnEnemyKillsItRewardsAndSpendsAMarker) {
    RunSetup run;
    run.hand = {{CardType::weapon, 2, 2, "woodClub"}};
    play(run);
    Card* weapon = handCard(0);
    ASSERT_NE(weapon, nullptr);
    ASSERT_EQ(weapon->allPoints.size(), 2u);
    const Vec3 handPlace = weapon->object().position();
    // Held as Ref and not as a plain pointer, because a Ref tests false once its card is
    // destroyed, which is how the kill is checked. The life equals the weapon's value, so one blow
    // is just enough.
    const Ref<Card> target = plainEnemy(weapon->value, 1, 0);
    // With 9 life this enemy stays out of the first fight, and its attack of 1 shows that the
    // enemies' turn follows.
    const Ref<Card> other = plainEnemy(9, 1, 1);
    ASSERT_TRUE(target && other);
    open(*target);
    open(*other);
    // Read after both openings, since the second one already lets the first enemy strike.
    const int life = hero->curLife, crystals = saved(keys::Crystal);

    drag(*weapon, target->object());
    EXPECT_FALSE(services->isCanMove()) << "the strike blocks play";
    ASSERT_TRUE(stepUntilFree());
    seconds(1.2);
    EXPECT_FALSE(target) << "killed and gone";
    EXPECT_EQ(saved(keys::TrovKilledEnemy), 1);
    EXPECT_EQ(saved(keys::Crystal), crystals + 1);
    EXPECT_EQ(hero->curLife, life + 1 - 1) << "the kill's relic heals 1; the other enemy's turn strikes 1";
    EXPECT_EQ(saved(keys::CountPlayCard), 1);
    ASSERT_EQ(dungeon->allHandCards.size(), 1u);
    EXPECT_EQ(weapon->allPoints.size(), 1u) << "a marker spent, the weapon kept";
    EXPECT_NEAR(weapon->object().position().x, handPlace.x, 0.01f);
    EXPECT_NEAR(weapon->object().position().y, handPlace.y, 0.01f);
    EXPECT_EQ(saved(keys::TrovPlayedCard), 0) << "a weapon that stays is not yet a played card";

    // One point of life is enough for the second blow to kill, so the last marker and the enemy go
    // together.
    other->value = 1;
    drag(*weapon, other->object());
    ASSERT_TRUE(stepUntilFree());
    seconds(1.2);
    EXPECT_TRUE(dungeon->allHandCards.empty()) << "the last marker used it up";
    EXPECT_FALSE(other);
    // Here the two counters part: CountPlayCard rose with the first blow, this one only when the
    // weapon was used up.
    EXPECT_EQ(saved(keys::TrovPlayedCard), 1);
}

TEST_F(LevelPlayTest, ACharmedEnemyAndItsTargetStrikeEachOtherWithoutAnEnemyTurn) {
    RunSetup run;
    // For an enemy in the stored hand the two numbers are its life and its attack, as the checks
    // below confirm.
    run.hand = {{CardType::enemy, 3, 2, "ratKing"}};
    play(run);
    Card* charmed = handCard(0);
    ASSERT_NE(charmed, nullptr);
    ASSERT_EQ(charmed->value, 3);
    ASSERT_EQ(charmed->valueAttack, 2);
    const Ref<Card> target = plainEnemy(5, 1);
    ASSERT_TRUE(target);
    open(*target);
    const int life = hero->curLife;

    drag(*charmed, target->object());
    ASSERT_TRUE(stepUntilFree());
    // Both strike at once: the target falls from 5 to 3 by the charmed enemy's attack of 2, which
    // itself falls from 3 to 2 by the target's 1.
    EXPECT_EQ(target->value, 3);
    EXPECT_EQ(charmed->value, 2);
    EXPECT_EQ(hero->curLife, life) << "no enemy turn follows";
    EXPECT_EQ(dungeon->allHandCards.size(), 1u) << "a living charmed enemy goes back to the hand";
    seconds(0.3);

    // Now each is left with exactly what the other's attack takes, 2 against 2 and 1 against 1, so
    // both must die in the same exchange.
    target->value = 2;
    charmed->value = 1;
    drag(*charmed, target->object());
    ASSERT_TRUE(stepUntilFree());
    seconds(1.2);
    EXPECT_TRUE(dungeon->allHandCards.empty()) << "its value used up, the charmed enemy is gone";
    EXPECT_FALSE(target);
}

TEST_F(LevelPlayTest, AnEnemyDroppedOnADamageTrapDestroysBoth) {
    RunSetup run;
    run.floor = 2;
    run.seed = 1; // a floor with an enemy and a damage trap
    play(run);
    const Ref<Card> enemy = plainEnemy(4, 1);
    const Ref<Card> trap = firstOnBoard(CardType::trapDamage);
    ASSERT_TRUE(enemy && trap) << "the seed deals an enemy and a damage trap";
    open(*enemy);
    controller->OpenCard(trap, false); // a trap turned up without going off
    ASSERT_TRUE(stepUntilFree());
    ASSERT_TRUE(trap->isShow);
    // Read after both cards are face-up, so that anything the openings cost is already paid.
    const int life = hero->curLife;

    drag(*enemy, trap->object());
    ASSERT_TRUE(stepUntilFree());
    seconds(1.2);
    EXPECT_FALSE(enemy);
    EXPECT_FALSE(trap) << "the trap is spent as well";
    EXPECT_TRUE(reported("kill_enemy_byTrap"));
    EXPECT_EQ(hero->curLife, life + 1) << "the kill's relic heals; no enemy turn follows";
}

TEST_F(LevelPlayTest, TheKeyDroppedOnTheExitOpensTheDoor) {
    play();
    Card* key = firstOnBoard(CardType::key);
    Card* exit = firstOnBoard(CardType::exit);
    ASSERT_TRUE(key && exit);
    open(*key);
    open(*exit);
    ASSERT_FALSE(exit->isOpen);

    drag(*key, exit->object());
    // The lock gives way and the key is used up at the drop itself, while the exit card counts as
    // open only after the blocked time is over. Code that asks for the open door too early would
    // see it closed.
    EXPECT_TRUE(controller->isExitUnlocked);
    EXPECT_EQ(timesPlayed("useCardKeySnd"), 1);
    EXPECT_FALSE(services->isCanMove());
    EXPECT_EQ(firstOnBoard(CardType::key), nullptr) << "the key is used up";
    ASSERT_TRUE(stepUntilFree());
    EXPECT_TRUE(exit->isOpen);
}

TEST_F(LevelPlayTest, TheKeyDroppedElsewhereGoesBack) {
    play();
    Card* key = firstOnBoard(CardType::key);
    ASSERT_NE(key, nullptr);
    open(*key);
    const Vec3 place = key->object().position();
    // The discard place takes hand cards, so it is the hardest wrong target: the key must be
    // neither thrown away nor used, but return to the place it was lifted from.
    dragTo(onScreen(key->object()), onScreen(*discardPlace()));
    ASSERT_TRUE(stepUntilFree());
    EXPECT_FALSE(controller->isExitUnlocked);
    EXPECT_NEAR(key->object().position().x, place.x, 0.01f);
    EXPECT_NEAR(key->object().position().y, place.y, 0.01f);
}

TEST_F(LevelPlayTest, ADiscardCountsButIsNoPlay) {
    RunSetup run;
    run.relics = {10}; // relic_destroyCardGold
    run.hand = {{CardType::food, 3, 0}, {CardType::food, 4, 0}};
    play(run);
    // Two short of a hundred, so that the first discard gives 99 without a report and the second
    // reaches 100 and sends it.
    save(keys::AchiveDestroyCard, 98);
    const int gold = saved(keys::Gold);

    dragTo(onScreen(handCard(0)->object()), onScreen(*discardPlace()));
    ASSERT_TRUE(stepUntilFree());
    EXPECT_EQ(dungeon->allHandCards.size(), 1u);
    EXPECT_EQ(saved(keys::AchiveDestroyCard), 99);
    EXPECT_EQ(saved(keys::TrovDestroyCard), 1);
    // The relic pays one gold for the discard.
    EXPECT_EQ(saved(keys::Gold), gold + 1);
    EXPECT_FALSE(reported("sprayer"));

    dragTo(onScreen(handCard(0)->object()), onScreen(*discardPlace()));
    ASSERT_TRUE(stepUntilFree());
    EXPECT_TRUE(dungeon->allHandCards.empty());
    EXPECT_EQ(saved(keys::AchiveDestroyCard), 100);
    EXPECT_TRUE(reported("sprayer")) << "the hundredth discard over all runs";
    // A discard raises its own counters but none of those for played cards, so it cannot bring the
    // relics that count plays any closer.
    EXPECT_EQ(saved(keys::TrovPlayedCard), 0);
    EXPECT_EQ(saved(keys::CountPlayCard), 0);
    EXPECT_EQ(saved(keys::CurHungry), 10) << "nothing reached the hero";
}

TEST_F(LevelPlayTest, AHandCardHeldPastTheTapWindowOnlyGoesBack) {
    RunSetup run;
    run.hand = {{CardType::food, 3, 0}};
    play(run);
    Card* food = handCard(0);
    const Vec2 at = onScreen(food->object());
    host.movePointer(at);
    frames(1);
    host.pressPointer(at);
    // The pointer rests on the card for longer than a tap may last and never moves, so the release
    // is neither a tap nor a drop on a target.
    frames(20);
    host.releasePointer(at);
    frames(1);
    ASSERT_TRUE(stepUntilFree());
    // Longer than the 0.7 seconds a played card needs to arrive, so a food wrongly played would
    // have shown in the hunger by now.
    seconds(1);
    EXPECT_EQ(hero->curHungry, 10);
    EXPECT_EQ(dungeon->allHandCards.size(), 1u);
    EXPECT_EQ(saved(keys::TrovPlayedCard), 0);
}

// ---- the every-N relics ----

TEST_F(LevelPlayTest, TheFifthPlayFiresTheFiveCardRelics) {
    RunSetup run;
    run.relics = {11, 12, 13, 14, 15, 16, 17};
    run.hand = {{CardType::food, 3, 0}};
    play(run);
    // An attack of 0 keeps the enemy's turn from touching the life that is compared below.
    Card* enemy = plainEnemy(5, 0);
    ASSERT_NE(enemy, nullptr);
    open(*enemy);
    // One play short of five, so the next tap is the one that sets the relics off.
    save(keys::CountPlayCard, 4);
    // Opening the enemy has cost hunger, so the stats are read only now.
    const int armor = hero->curArmor, mana = hero->curMana, fear = hero->curFear, life = hero->curLife,
              hunger = hero->curHungry;

    tap(*handCard(0));
    EXPECT_EQ(saved(keys::CountPlayCard), 5);
    // The relics act at the tap, before the card has arrived, so their effects are checked without
    // any wait and the food's own 3 only afterwards.
    EXPECT_EQ(hero->curArmor, armor + 1);
    EXPECT_EQ(hero->curMana, mana + 1);
    EXPECT_EQ(hero->curFear, fear - 1);
    EXPECT_EQ(hero->curHungry, hunger + 1);
    EXPECT_EQ(hero->curLife, life) << "the life relic counts seven";
    EXPECT_EQ(enemy->value, 4) << "the only face-up enemy took the relic's hit";
    seconds(0.7);
    EXPECT_EQ(hero->curHungry, hunger + 1 + 3) << "then the food itself, not tripled";
}

TEST_F(LevelPlayTest, TheSeventhPlayHealsAndTheFifteenthIsTripled) {
    RunSetup run;
    run.relics = {15, 17};
    // A low start keeps the sums clear of the upper limit: 2 and 2 make 4, and the tripled second
    // food adds 6 to make 10.
    run.stats.push_back({keys::CurHungry, 2});
    run.hand = {{CardType::food, 2, 0}, {CardType::food, 2, 0}};
    play(run);
    // The tap makes this the seventh play. It is not the fifteenth, so the food still counts once.
    save(keys::CountPlayCard, 6);
    const int life = hero->curLife, hunger = hero->curHungry;
    tap(*handCard(0));
    EXPECT_EQ(hero->curLife, life + 1);
    seconds(0.7);
    ASSERT_TRUE(stepUntilFree());
    EXPECT_EQ(hero->curHungry, hunger + 2);

    // The counter is set forward instead of playing the cards in between, since the relic goes by
    // the saved count.
    save(keys::CountPlayCard, 14);
    tap(*handCard(0));
    seconds(0.7);
    EXPECT_EQ(hero->curHungry, hunger + 2 + 6) << "the fifteenth play counts three times";
}

TEST_F(LevelPlayTest, EveryRelicOfTheBarCountsAPlay) {
    RunSetup run;
    run.relics = {11, 15};
    run.hand = {{CardType::food, 2, 0}};
    play(run);
    std::vector<int> before;
    // The relics count down to their effect, so the numbers are noted before the play and must
    // each be one lower after it.
    for (const auto& child : hero->allRelics->children())
        before.push_back(child->getComponent<Relic>()->curPlayedCard);
    tap(*handCard(0));
    std::size_t i = 0;
    for (const auto& child : hero->allRelics->children()) {
        const Relic* relic = child->getComponent<Relic>();
        // Relics that do not count plays have a start of 0 and are passed over.
        if (relic->startPlayedCard > 0) {
            EXPECT_EQ(relic->curPlayedCard, before[i] - 1) << "relic " << i;
        }
        // Raised for the passed-over relics too, so that the index stays in step with the numbers
        // noted before.
        ++i;
    }
}

// ---- each hero's armor rule ----

struct ArmorRuleCase {
    const char* name;
    HeroType hero;
    int armorBefore;
    bool tripled; // the play that brings the count to fifteen, with the triple relic
    // A plain function pointer is enough, because the lambdas given below capture nothing and get
    // what they need as arguments.
    int (*expected)(int armorBefore, int value);
};

class ArmorRule : public LevelFixture, public ::testing::WithParamInterface<ArmorRuleCase> {};

TEST_P(ArmorRule, TheArmorCardLandsByTheHerosRule) {
    const ArmorRuleCase& c = GetParam();
    RunSetup run;
    run.hero = c.hero;
    // The triple relic is present in each case, so only the count of plays decides whether it
    // acts: with 14 saved the tap is the fifteenth, otherwise it is the first.
    run.relics = {17};
    run.stats.push_back({keys::CurArmor, c.armorBefore});
    run.hand = {{CardType::armor, 1, 0}};
    play(run);
    if (c.tripled) save(keys::CountPlayCard, 14);
    Card* card = handCard(0);
    ASSERT_NE(card, nullptr);
    // The card's value is looked up by the game from the stored table number, so it is read here
    // and not written into the cases.
    const int value = card->value;
    tap(*card);
    seconds(0.7);
    EXPECT_EQ(hero->curArmor, c.expected(c.armorBefore, value)) << "card of " << value;
}

// Halves go up for positive values, so 2.5 becomes 3. Rounding to the nearest even number would
// give 2 and fail the knight's cases for some cards.
int halfAwayFromZero(double v) {
    return int(std::lround(v));
}

// For a card of 3, a knight with 2 armor takes 1.5, rounded to 2, and ends at 4; tripled he takes
// 4.5, rounded to 5, and ends at 7. Without armor he gets the full 9. The vampire's 5 is replaced
// by 3 or 9, and the mage gets 3 even on the fifteenth play.
INSTANTIATE_TEST_SUITE_P(
    LevelPlay, ArmorRule,
    ::testing::Values(
        ArmorRuleCase{"KnightOnArmorTakesHalf", HeroType::knight, 2, false,
                      [](int a, int v) { return a + halfAwayFromZero(v * 0.5); }},
        ArmorRuleCase{"KnightOnArmorTripledTakesOneAndAHalf", HeroType::knight, 2, true,
                      [](int a, int v) { return a + halfAwayFromZero(v * 1.5); }},
        ArmorRuleCase{"KnightBareTripled", HeroType::knight, 0, true, [](int, int v) { return 3 * v; }},
        ArmorRuleCase{"VampireReplaces", HeroType::vampire, 5, false, [](int, int v) { return v; }},
        ArmorRuleCase{"VampireReplacesTripled", HeroType::vampire, 5, true, [](int, int v) { return 3 * v; }},
        ArmorRuleCase{"MageIsNeverTripled", HeroType::mage, 0, true, [](int, int v) { return v; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelPlayTest, ACounterstrikeCanKillTheHeroBeforeTheWeaponLands) {
    RunSetup run;
    run.stats.push_back({keys::CurLife, 1});
    run.hand = {{CardType::weapon, 2, 2, "woodClub"}};
    play(run);
    Card* weapon = handCard(0);
    // An attack of 0 rules out an ordinary strike as the cause of death, and one point of life
    // makes sure that the weapon kills.
    const Ref<Card> enemy = plainEnemy(1, 0);
    ASSERT_TRUE(weapon && enemy);
    open(*enemy);
    // The type is changed after the opening, so that the enemy is turned up as a plain one and the
    // counterstrike first matters when the weapon is dropped.
    enemy->enemyType = EnemyType::counterstrike;
    const int killed = saved(keys::TrovKilledEnemy);
    drag(*weapon, enemy->object());
    seconds(2);
    EXPECT_TRUE(hero->isDeath);
    EXPECT_EQ(saved(keys::TrovKilledEnemy), killed + 1) << "the strike still lands after the hero fell";
    EXPECT_FALSE(services->isCanMove()) << "a dead hero's play stays blocked";
}

// ---- refusals ----

struct RefusalCase {
    const char* name;
    HeroType hero;
    int floor;
    std::vector<std::pair<std::string_view, int>> stats;
    StoredCard card;
    // Decides the gesture and also the check on the boss: a tapped card needs none on the board,
    // so the boss pointer then stays null.
    bool dragOntoBoss; // else a tap
    const char* message;
};

class Refusal : public LevelFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, ShowsTheWarningAndChangesNothingElse) {
    const RefusalCase& c = GetParam();
    RunSetup run;
    run.hero = c.hero;
    run.floor = c.floor;
    for (const auto& stat : c.stats)
        run.stats.push_back(stat);
    run.hand = {c.card};
    play(run);
    Card* card = handCard(0);
    ASSERT_NE(card, nullptr);
    const Vec3 place = card->object().position();
    const std::size_t points = card->allPoints.size();
    // The count of plays is watched along with the stats, because a refused card must not bring
    // the relics that count plays closer to their effect.
    const std::vector<std::string_view> watched = {keys::CurLife,      keys::CurMana,  keys::CurHungry,
                                                   keys::CurFear,      keys::CurArmor, keys::Gold,
                                                   keys::CountPlayCard};
    std::vector<int> before;
    // Taken from the started level and not from the case, as the run fills in stats that the case
    // does not name.
    for (auto key : watched)
        before.push_back(saved(key));
    Card* boss = c.dragOntoBoss ? firstOnBoard(CardType::boss) : nullptr;
    const int bossLife = boss ? boss->value : 0;

    if (c.dragOntoBoss) {
        ASSERT_NE(boss, nullptr);
        drag(*card, boss->object());
    } else {
        tap(*card);
    }
    EXPECT_EQ(services->information->text, localized(c.message));
    EXPECT_EQ(services->information->color, services->attentionColor);
    EXPECT_EQ(timesPlayed("notSnd"), 1);
    ASSERT_TRUE(stepUntilFree());
    // The extra second gives an effect that lands late, as a value flying to the hero does, time
    // to show up before the stats are compared.
    seconds(1);
    for (std::size_t i = 0; i < watched.size(); ++i)
        EXPECT_EQ(saved(watched[i]), before[i]) << watched[i];
    ASSERT_EQ(dungeon->allHandCards.size(), 1u);
    EXPECT_EQ(card->allPoints.size(), points) << "no marker spent";
    EXPECT_NEAR(card->object().position().x, place.x, 0.01f);
    EXPECT_NEAR(card->object().position().y, place.y, 0.01f);
    // A refused spell must leave the boss's life alone as well; the tapped cases have no boss to
    // compare.
    if (boss) {
        EXPECT_EQ(boss->value, bossLife);
    }
}

// Each case sets up just what makes its card unusable: a hungry knight for the rest, armor already
// worn by the mage, and floor 29 for the two spells that need a boss as their target.
INSTANTIATE_TEST_SUITE_P(LevelPlay, Refusal,
                         ::testing::Values(RefusalCase{"RestWhileHungry",
                                                       HeroType::knight,
                                                       1,
                                                       {{keys::IsHungry, 1}, {keys::CurHungry, 0}},
                                                       {CardType::spell, int(SpellType::rest), 1},
                                                       false,
                                                       "Localization.informNotWhenHungry"},
                                           RefusalCase{"ArmorOnArmorForAMage",
                                                       HeroType::mage,
                                                       1,
                                                       {{keys::CurArmor, 2}},
                                                       {CardType::armor, 1, 0},
                                                       false,
                                                       "Localization.informArmorAdd"},
                                           RefusalCase{"CharmOnABoss",
                                                       HeroType::knight,
                                                       29,
                                                       {},
                                                       {CardType::spell, int(SpellType::charm), 1},
                                                       true,
                                                       "Localization.boss_cantUse"},
                                           RefusalCase{"ExecutionOnABoss",
                                                       HeroType::knight,
                                                       29,
                                                       {},
                                                       {CardType::spell, int(SpellType::execution), 1},
                                                       true,
                                                       "Localization.boss_cantUse"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace mk::test
