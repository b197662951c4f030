// Fights on the board: opening cards, the enemy turn, turning a card face-down and the recount of
// face-up enemies, with the cards' and the hero's own code.
#include "LevelFixture.h"
#include "game/support/AchievementLog.h"

namespace mk {
namespace {

// The play controller running on its own in a hand-made level.
class MoveByFingerFightsTest : public test::LevelFixture {
  protected:
    MoveByFingerFightsTest() : LevelFixture(test::controllerOnItsOwn()) {}
};

// Turns a board enemy face-up without its on-show effect, as if it had been opened earlier.
void faceUp(Card& card) {
    // Sets the face-up state directly instead of going through OpenCard, so it starts no enemy
    // turn, no recount and no rise of countShowCard. Tests call it after the first host.step, when
    // the cards' set-up has run.
    card.isShow = true;
    if (card.backCard) card.backCard->setActive(false);
}

// An enemy turn begun from a routine, as the game begins every turn.
Routine turnFromARoutine(MoveByFinger* controller) {
    // Waiting a frame makes the turn start from the engine's stepping, not inside the startRoutine
    // call. The first strike falls about 0.3 s later and a second would fall near 0.8 s, so a wait
    // of 0.6 s takes in one strike.
    co_await NextFrame();
    co_await controller->EnemyTurnSequence();
}

// ---- the on-show damage ----

enum class Opener { Player, AnotherCard, FriendEnemy, AlarmTrap };

struct RevealCase {
    const char* name;
    Opener opener;
};

class DamageOnShow : public MoveByFingerFightsTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(DamageOnShow, HurtsTheHeroWhoeverTurnedItUp) {
    beginPlay();
    Card& biter = makeFoe(CardType::enemy, EnemyType::damageOnShow, 5, 3);
    // Player and AnotherCard both open the biter itself and differ only in the second argument of
    // OpenCard below. In the other two cases a different card is opened and has to turn the biter
    // up.
    Card* opened = &biter;
    switch (GetParam().opener) {
    case Opener::Player:
    case Opener::AnotherCard:
        break;
    case Opener::FriendEnemy: // a friend that does no harm itself opens the first face-down enemy
        opened = &makeFoe(CardType::enemy, EnemyType::showFriend, 5, 0);
        break;
    case Opener::AlarmTrap:
        opened = &makeCard(CardType::trapAlarm, {}, [](Card& c) { c.value = 1; });
        break;
    }
    host.step(engine); // the cards' set-up
    ASSERT_EQ(biter.enemyType, EnemyType::damageOnShow);
    ASSERT_FALSE(biter.isShow);

    controller->OpenCard(opened, GetParam().opener != Opener::AnotherCard);
    // Long enough for the on-show damage and for an enemy turn started by the opening. The biter
    // is face-up by the end, so the exact 7 also shows that it does not strike again in that time;
    // a second hit would leave 4.
    seconds(2.0);
    EXPECT_TRUE(biter.isShow);
    EXPECT_EQ(hero->curLife, 10 - 3) << "its attack once, as enemy damage through the armor rule";
    EXPECT_TRUE(services->isCanMove());
    EXPECT_FALSE(services->isEnemyAttack());
}

INSTANTIATE_TEST_SUITE_P(MoveByFinger, DamageOnShow,
                         ::testing::Values(RevealCase{"OpenedByThePlayer", Opener::Player},
                                           RevealCase{"OpenedByAnotherCard", Opener::AnotherCard},
                                           RevealCase{"OpenedByAFriendEnemy", Opener::FriendEnemy},
                                           RevealCase{"TurnedUpByAnAlarmTrap", Opener::AlarmTrap}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the enemy turn ----

TEST_F(MoveByFingerFightsTest, OpeningWithNoFaceUpEnemyFreesPlayAfterTheTurnOver) {
    beginPlay();
    Card& food = makeCard(CardType::food);
    host.step(engine);
    host.clearSounds();
    controller->OpenCard(&food, true);
    EXPECT_EQ(timesPlayed("rotate"), 1);
    EXPECT_FALSE(services->isCanMove());
    // Brackets the moment of release: the first check is 0.03 s before rotateTime + 0.2, the
    // second 0.02 s after it.
    seconds(food.rotateTime + 0.2 - 0.03);
    EXPECT_FALSE(services->isCanMove());
    seconds(0.05);
    EXPECT_TRUE(services->isCanMove());
    EXPECT_FALSE(services->isEnemyAttack());
    EXPECT_EQ(controller->countShowCard, 1);
}

TEST_F(MoveByFingerFightsTest, TwoFaceUpEnemiesStrikeInTurnAndPlayWaitsForTheTurnsEnd) {
    beginPlay();
    // makeFoe appends to allEnemies, and the strikes follow that order. The attacks differ to make
    // it visible: 10 - 3 = 7 after the first strike, where the reverse order would give 8.
    Card& first = makeFoe(CardType::enemy, EnemyType::none, 5, 3);
    Card& second = makeFoe(CardType::enemy, EnemyType::none, 5, 2);
    Card& food = makeCard(CardType::food);
    host.step(engine);
    faceUp(first);
    faceUp(second);

    controller->OpenCard(&food, true);
    EXPECT_TRUE(services->isEnemyAttack());
    const double opened = engine.clock().time();
    // Steps to a time counted from the opening, not from the previous check, so an overshoot of
    // one wait is taken off the next. After until(0.27), until(0.33) steps about 0.06 s.
    auto until = [&](double at) { host.stepSeconds(engine, opened + at - engine.clock().time()); };
    until(0.27);
    EXPECT_EQ(hero->curLife, 10);
    until(0.33);
    EXPECT_EQ(hero->curLife, 7) << "the first strike lands 0.3 s into the turn";
    until(0.77);
    EXPECT_EQ(hero->curLife, 7);
    until(0.83);
    EXPECT_EQ(hero->curLife, 5) << "the second 0.5 s later";
    until(0.95); // the opening's own waits are over, the turn is not
    EXPECT_FALSE(services->isCanMove());
    until(1.03);
    EXPECT_TRUE(services->isCanMove());
    EXPECT_FALSE(services->isEnemyAttack());
}

struct ArmorCase {
    const char* name;
    EnemyType ability;
    // Expected after one strike of 3 against life 10 and armor 4. The armor takes a plain strike,
    // 4 - 3 = 1, and life stays 10; with ignoreArmor life drops to 7 and the armor keeps its 4.
    int lifeAfter, armorAfter;
};

class EnemyStrike : public MoveByFingerFightsTest, public ::testing::WithParamInterface<ArmorCase> {};

TEST_P(EnemyStrike, PassesTheArmorOnlyWithTheIgnoreArmorAbility) {
    beginPlay();
    hero->curArmor = 4;
    Card& enemy = makeFoe(CardType::enemy, GetParam().ability, 5, 3);
    host.step(engine);
    faceUp(enemy);
    controller->startRoutine(turnFromARoutine(controller));
    seconds(0.6);
    EXPECT_EQ(hero->curLife, GetParam().lifeAfter);
    EXPECT_EQ(hero->curArmor, GetParam().armorAfter);
}

INSTANTIATE_TEST_SUITE_P(MoveByFinger, EnemyStrike,
                         ::testing::Values(ArmorCase{"Plain", EnemyType::none, 10, 1},
                                           ArmorCase{"IgnoreArmor", EnemyType::ignoreArmor, 7, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveByFingerFightsTest, ACardOpenedBehindAFaceUpEnemyStrikesInTheSameTurn) {
    beginPlay();
    // Made first, so the walk over allEnemies starts here. Its strike at 0.3 s and the 0.5 s after
    // it give the fresh card time to turn over before its place comes.
    Card& old = makeFoe(CardType::enemy, EnemyType::none, 5, 1);
    Card& fresh = makeFoe(CardType::enemy, EnemyType::none, 5, 2);
    host.step(engine);
    faceUp(old);
    controller->OpenCard(&fresh, true);
    seconds(1.2);
    EXPECT_EQ(hero->curLife, 10 - 1 - 2) << "the walk reaches the new card when it is already face-up";
}

TEST_F(MoveByFingerFightsTest, ACardOpenedBeforeTheOnlyFaceUpEnemyIsPassedWhileFaceDown) {
    beginPlay();
    // The same pair in the opposite order. The walk comes to this card while it is still turning,
    // goes on to the old one and does not return, so the hero loses 1 and not 3.
    Card& fresh = makeFoe(CardType::enemy, EnemyType::none, 5, 2);
    Card& old = makeFoe(CardType::enemy, EnemyType::none, 5, 1);
    host.step(engine);
    faceUp(old);
    controller->OpenCard(&fresh, true);
    seconds(1.2);
    EXPECT_EQ(hero->curLife, 10 - 1);
    EXPECT_TRUE(fresh.isShow);
}

TEST_F(MoveByFingerFightsTest, TheGhostWaitsForItsHitsAndAnyStrikeResetsTheCount) {
    hero->maxLife = hero->curLife = 50;
    // Has to be set before beginPlay, because the level start takes curMovesBossRound from it.
    controller->countMovesBossRound = 3;
    beginPlay();
    ASSERT_EQ(controller->curMovesBossRound, 3);
    Card& ghost = makeFoe(CardType::boss, EnemyType::bossGhost, 100, 4);
    host.step(engine);
    auto turn = [&] {
        controller->startRoutine(turnFromARoutine(controller));
        seconds(0.6);
    };

    turn();
    EXPECT_EQ(hero->curLife, 50) << "three hits are still needed";
    // Each hit lowers curMovesBossRound by one: from 3 to 1 here, and to 0 with the third hit
    // further down, which lets the next turn strike for 4.
    ghost.TakeHit(1);
    ghost.TakeHit(1);
    turn();
    EXPECT_EQ(hero->curLife, 50);
    EXPECT_EQ(controller->curMovesBossRound, 1);
    ghost.TakeHit(1);
    turn();
    EXPECT_EQ(hero->curLife, 46);
    EXPECT_EQ(controller->curMovesBossRound, 3) << "set back after its strike";
    EXPECT_EQ(SaveStore::shared().readInt(keys::AchiveWithoutBossDamage, 0), 1);
}

TEST_F(MoveByFingerFightsTest, AnEnemyStrikingBeforeTheGhostResetsItsCountFirst) {
    beginPlay();
    Card& enemy = makeFoe(CardType::enemy, EnemyType::none, 5, 1);
    makeFoe(CardType::boss, EnemyType::bossGhost, 100, 4);
    host.step(engine);
    faceUp(enemy);
    // Zero means the ghost is ready to strike. The plain enemy stands before it in allEnemies, and
    // its strike sets the count back to countMovesBossRound, left at its default here, before the
    // walk arrives. A reset at the turn's end would let the ghost strike too and leave 5.
    controller->curMovesBossRound = 0;
    controller->startRoutine(turnFromARoutine(controller));
    seconds(1.2);
    EXPECT_EQ(hero->curLife, 9) << "the plain enemy strikes; the ghost's count is back at 10 when reached";
    EXPECT_EQ(controller->curMovesBossRound, 10);
}

TEST_F(MoveByFingerFightsTest, TheOgreGainsOneAttackOnEverySecondCardOpenedWhileFaceUp) {
    hero->maxLife = hero->curLife = 50;
    beginPlay();
    Card& ogre = makeFoe(CardType::boss, EnemyType::bossOgre, 100, 1);
    std::vector<Card*> cards;
    for (int i = 0; i < 6; ++i)
        cards.push_back(&makeCard(CardType::gold));
    host.step(engine);
    for (Card* card : cards) {
        controller->OpenCard(card, true);
        seconds(1.0);
        ASSERT_TRUE(services->isCanMove());
    }
    // The attack grows with openings 2, 4 and 6, so the strikes are 1, 1, 2, 2, 3, 3 and it ends
    // at 4. tempAttackCount goes on counting the openings and is not set back by a growth.
    EXPECT_EQ(ogre.valueAttack, 1 + 3);
    EXPECT_EQ(ogre.tempAttackCount, 6);
    EXPECT_EQ(ogre.valueAttackTxt->text, "4");
    EXPECT_EQ(hero->curLife, 50 - (1 + 1 + 2 + 2 + 3 + 3)) << "each opening's turn strikes before the growth";
}

TEST_F(MoveByFingerFightsTest, PowerUpEnemiesFollowTheCountOfFaceUpEnemies) {
    beginPlay();
    Card& one = makeFoe(CardType::enemy, EnemyType::powerUpFromNewEnemy, 5, 0);
    Card& two = makeFoe(CardType::enemy, EnemyType::powerUpFromNewEnemy, 5, 0);
    Card& plain = makeFoe(CardType::enemy, EnemyType::none, 2, 1);
    Card& hidden = makeFoe(CardType::enemy, EnemyType::powerUpFromNewEnemy, 5, 0);
    host.step(engine);
    faceUp(one);
    faceUp(two);
    faceUp(plain);
    // The plain enemy is enough to set off the recount for the whole board. Three cards are
    // face-up, so both powered ones go from 0 to 3, each counting itself.
    controller->RecountShownEnemies(&plain);
    EXPECT_EQ(controller->shownEnemyCount, 3);
    EXPECT_EQ(one.valueAttack, 3);
    EXPECT_EQ(two.valueAttack, 3);
    EXPECT_EQ(two.valueAttackTxt->text, "3");
    EXPECT_EQ(hidden.valueAttack, 0) << "a face-down one keeps its attack";

    plain.TakeHit(5); // the kill recounts without the dead card
    EXPECT_EQ(one.valueAttack, 2);
    EXPECT_EQ(two.valueAttack, 2);

    // A card that is no enemy leaves the count at 0 while the attacks keep their last value of 2.
    // shownEnemyCount therefore gives the face-up enemies only after a call with an enemy card.
    controller->RecountShownEnemies(&makeCard(CardType::trapDamage));
    EXPECT_EQ(controller->shownEnemyCount, 0) << "only an enemy card recounts";
    EXPECT_EQ(one.valueAttack, 2);
}

TEST_F(MoveByFingerFightsTest, AHiddenCardSitsOutTheNextTurnAndPlayComesBack) {
    beginPlay();
    Card& enemy = makeFoe(CardType::enemy, EnemyType::none, 5, 2);
    host.step(engine);
    faceUp(enemy);
    controller->HideCard(&enemy);
    EXPECT_FALSE(services->isCanMove());
    seconds(enemy.rotateTime + 0.05);
    EXPECT_FALSE(enemy.isShow);
    EXPECT_TRUE(enemy.backCard->activeSelf());
    EXPECT_TRUE(services->isCanMove());
    ASSERT_EQ(dungeon->allEnemies.size(), 1u) << "it stays on the board";

    // The card is still in allEnemies, so the turn does come to it and has to pass it because it
    // is face-down. A strike would leave 8.
    controller->startRoutine(turnFromARoutine(controller));
    seconds(0.6);
    EXPECT_EQ(hero->curLife, 10);
}

TEST_F(MoveByFingerFightsTest, AnOpenedEmptyCardLeavesTheBoard) {
    beginPlay();
    Card& empty = makeCard(CardType::empty);
    host.step(engine);
    // Taken before the opening, because the opening destroys the card. The Ref then turns false,
    // while the plain reference must not be used any more.
    const Ref<Card> card(&empty);
    controller->OpenCard(card, true);
    seconds(0.5);
    EXPECT_FALSE(card);
    EXPECT_TRUE(dungeon->allDeckCards.empty());
}

struct FirstOpenCase {
    const char* name;
    std::vector<CardType> opened;
    std::vector<std::string> earned;
};

class FirstOpenings : public MoveByFingerFightsTest, public ::testing::WithParamInterface<FirstOpenCase> {};

TEST_P(FirstOpenings, ReportTheirAchievements) {
    beginPlay();
    std::vector<Card*> cards;
    for (CardType type : GetParam().opened)
        cards.push_back(&makeCard(type, {}, [](Card& c) { c.value = 1; }));
    host.step(engine);
    for (Card* card : cards) {
        controller->OpenCard(card, false); // not by the player: a trap stays quiet and on the board
        seconds(0.6);
    }
    EXPECT_EQ(readAchievements(folder.path()), GetParam().earned);
}

// trap_first_tap needs the trap to be the very first card opened. key_door needs the key and the
// exit as the first two, in either order; a food card before or between them loses it, although
// both have been opened by the end.
INSTANTIATE_TEST_SUITE_P(
    MoveByFinger, FirstOpenings,
    ::testing::Values(FirstOpenCase{"TrapFirst", {CardType::trapDamage}, {"trap_first_tap"}},
                      FirstOpenCase{"TrapSecond", {CardType::food, CardType::trapDamage}, {}},
                      FirstOpenCase{"KeyThenExit", {CardType::key, CardType::exit}, {"key_door"}},
                      FirstOpenCase{"ExitThenKey", {CardType::exit, CardType::key}, {"key_door"}},
                      FirstOpenCase{"KeyThenFood", {CardType::key, CardType::food, CardType::exit}, {}},
                      FirstOpenCase{
                          "FoodThenKeyAndExit", {CardType::food, CardType::key, CardType::exit}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace mk
