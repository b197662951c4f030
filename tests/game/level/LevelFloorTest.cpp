// From floor to floor as a player goes: taps on face-up board cards (bites, traps, the key and the exit),
// the exit into the reward choice or shop, cards taken and bought, the boss floor's second wave and
// the ends of a run, all driven by pointer input injected into the headless host over the real level.
#include "LevelFixture.h"
#include "game/level/Relic.h"

namespace mk::test {
namespace {

// The floor tests, with the way to a floor's entry offer as one step.
class LevelFloorTest : public LevelFixture {
  public:
    // Plays `floor` with `hand` in the hand, drops the key on the exit, taps the open door and waits
    // until the floor's entry (a reward choice or the shop) is laid out and play is free again.
    ::testing::AssertionResult reachEntryOffer(int floor, std::vector<StoredCard> hand = {}) {
        RunSetup run;
        run.floor = floor;
        run.hand = std::move(hand);
        play(run);
        // Each step that can get stuck reports its own message, so the ASSERT_TRUE in a test shows
        // whether the door or the offer was missing.
        if (!unlockExit()) return ::testing::AssertionFailure() << "the exit was never unlocked";
        tap(*exitCard());
        if (!stepUntilOffer()) return ::testing::AssertionFailure() << "the entry's offer never came";
        return ::testing::AssertionSuccess();
    }
};

// A face-down enemy made plain and opened by a tap.
Card* openedEnemy(LevelFixture& f, int life, int attack, std::size_t which = 0) {
    // A null from plainEnemy is handed on unopened, so a caller has to assert the result before
    // using it.
    Card* enemy = f.plainEnemy(life, attack, which);
    if (enemy) f.open(*enemy);
    return enemy;
}

// A face-down board card that can be taken into the hand.
Card* takeableCard(LevelFixture& f) {
    using T = CardType;
    // The list leaves out enemies, traps, the key, the exit and empty cards, so that a tap on the
    // card once it is open means taking it.
    return f.faceDownOf({T::food, T::gold, T::life, T::mana, T::maxLife, T::weapon, T::armor, T::spell});
}

// Cards are matched by address and the card itself is never read, so a second card with the same
// type and value does not count as this one.
bool onBoard(const LevelFixture& f, const Card& card) {
    const auto& board = f.dungeon->allDeckCards;
    return std::any_of(board.begin(), board.end(), [&](const Ref<Card>& c) { return c.get() == &card; });
}

// Takes every board card but the two away, as if the floor had been played down to them.
void leaveOnly(LevelFixture& f, const Card& boss, const Card& kept) {
    // The loop walks a copy of the list, because RemoveCard works on the dungeon's own cards and a
    // list that shrinks under the loop would break its iterators.
    for (const Ref<Card>& card : std::vector<Ref<Card>>(f.dungeon->allDeckCards)) {
        if (card.get() == &boss || card.get() == &kept) continue;
        f.dungeon->RemoveCard(card);
        // The enemy list is kept apart from the board list and has to be cleared by hand; for a
        // card that is no enemy the erase finds nothing. The object is destroyed last, once the
        // lists have been dealt with.
        std::erase(f.dungeon->allEnemies, card);
        f.engine.destroy(&card->object());
    }
    f.frames(2);
}

// Five cards use up the hand's slots. Playing one of them leaves four and makes room again, which
// the test of the refused board card relies on.
std::vector<StoredCard> fullHand() {
    return {{CardType::food, 3, -1},
            {CardType::food, 4, -1},
            {CardType::mana, 2, -1},
            {CardType::gold, 2, -1},
            {CardType::life, 2, -1}};
}

// ---- the exit ----

TEST_F(LevelFloorTest, TheKeyOnTheExitAndATapOnItLeadToTheNextFloorWithTheHandAsStored) {
    RunSetup run;
    // The stored numbers mean different things by kind, and the checks at the end follow them: the
    // weapon's 3 and 2 come back as rndCount 3 and two points, the food's 5 as its value, the
    // spell's 4 and 1 as rndCount 4 and one point.
    run.hand = {{CardType::weapon, 3, 2, "Weapon/sickle"}, {CardType::food, 5, -1}, {CardType::spell, 4, 1}};
    play(run);
    Card* enemy = openedEnemy(*this, 9, 2);
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(unlockExit());
    // Life is read only after the door is unlocked, since opening the key and the exit may already
    // have let the face-up enemy strike. What is lost from here on belongs to the tap on the exit.
    const int life = hero->curLife;

    tap(*exitCard());
    frames(1);
    // The next floor's number is saved at the tap, before the offer is laid out: the default run
    // plays floor 6, so 7 is stored while the choice is still to come.
    EXPECT_EQ(saved(keys::Level), 7);
    EXPECT_EQ(saved(keys::AchiveLevel), 1);
    EXPECT_FALSE(services->isCanMove());
    ASSERT_TRUE(stepUntilOffer());
    EXPECT_EQ(hero->curLife, life - 2) << "the face-up enemy struck once more";
    EXPECT_TRUE(dungeon->allDeckCards.empty());

    // Skipping takes no reward, so the hand on the next floor must be exactly the three cards the
    // run began with.
    tapSkip();
    ASSERT_TRUE(reachNextFloor());
    EXPECT_EQ(saved(keys::Level), 7);
    EXPECT_EQ(dungeon->allDeckCards.size(), 9u) << "floor 7's board";
    EXPECT_EQ(hero->curLife, life - 2) << "the hero's stats came along";
    ASSERT_EQ(dungeon->allHandCards.size(), 3u);
    const Card& weapon = *handCard(0);
    EXPECT_EQ(weapon.cardType, CardType::weapon);
    EXPECT_EQ(weapon.rndCount, 3);
    EXPECT_EQ(weapon.allPoints.size(), 2u);
    EXPECT_EQ(weapon.mainImage->picture, "Weapon/sickle");
    EXPECT_EQ(handCard(1)->cardType, CardType::food);
    EXPECT_EQ(handCard(1)->value, 5);
    EXPECT_EQ(handCard(2)->cardType, CardType::spell);
    EXPECT_EQ(handCard(2)->rndCount, 4);
    EXPECT_EQ(handCard(2)->allPoints.size(), 1u);
}

TEST_F(LevelFloorTest, TheExitAndTheKeyExplainThemselvesUntilTheDoorIsOpen) {
    play();
    Card* key = firstOnBoard(CardType::key);
    Card* exit = exitCard();
    // Both cards are turned up first, because a tap on a face-down card would open it instead of
    // asking for its explanation.
    open(*key);
    open(*exit);
    tap(*exit);
    frames(1);
    EXPECT_EQ(information(), localized("Localization.info_needKey"));
    EXPECT_EQ(services->information->color, services->attentionColor);
    tap(*key);
    frames(1);
    EXPECT_EQ(information(), localized("Localization.info_needDoor"));
    EXPECT_EQ(saved(keys::Level), 6) << "nothing else changed";
}

// ---- rewards ----

TEST_F(LevelFloorTest, AFreeWeaponGoesIntoTheHandAndOnToTheNextFloor) {
    ASSERT_TRUE(reachEntryOffer(5)); // floor 5's entry offers a weapon, an armor and a spell
    Card* weapon = offeredOfKind(CardType::weapon);
    ASSERT_NE(weapon, nullptr);
    // The numbers are copied before the level reloads. After that the test no longer touches this
    // pointer and compares them with the card that handCard(0) finds on the new floor.
    const int table = weapon->rndCount, points = int(weapon->allPoints.size());

    tap(*weapon);
    frames(1);
    EXPECT_TRUE(weapon->inHand);
    EXPECT_EQ(saved(keys::CountHandCards), 1);
    // The stored hand keeps the weapon's table number, not its strength; the next floor builds the
    // card again from it, which is why rndCount is compared below.
    EXPECT_EQ(saved(keys::handCardValueRight(0)), table);
    EXPECT_FALSE(services->isCanMove()) << "a free reward ends the choice";
    ASSERT_TRUE(reachNextFloor());
    ASSERT_EQ(dungeon->allHandCards.size(), 1u);
    EXPECT_EQ(handCard(0)->rndCount, table);
    EXPECT_EQ(int(handCard(0)->allPoints.size()), points);
}

TEST_F(LevelFloorTest, AFullHandKeepsTheRewardChoiceOpen) {
    // Same floor and same offer as in the free weapon test; only the five cards in the hand
    // differ, so the refusal can come from nothing but the missing slot.
    ASSERT_TRUE(reachEntryOffer(5, fullHand()));
    Card* weapon = offeredOfKind(CardType::weapon);
    ASSERT_NE(weapon, nullptr);
    tap(*weapon);
    frames(1);
    EXPECT_EQ(information(), localized("Localization.info_noPlace"));
    EXPECT_FALSE(weapon->inHand);
    EXPECT_TRUE(services->isCanMove());
    // Here the wait is meant to run out: a reload within 3.5 seconds would mean the refused reward
    // had ended the choice after all.
    EXPECT_FALSE(stepUntilReloaded(3.5)) << "the choice stays open";
}

TEST_F(LevelFloorTest, AFreeGoldRewardGoesToTheHeroNotTheHand) {
    ASSERT_TRUE(reachEntryOffer(1)); // floor 1's entry restores a worn hero: life 10 of 20 is at half
    Card* gold = offeredOfKind(CardType::gold);
    ASSERT_NE(gold, nullptr);
    // The amount is read from the card before the tap, as the card may be gone by the time the
    // gold has arrived.
    const int before = saved(keys::Gold), value = gold->value;
    ASSERT_GT(value, 0);
    tap(*gold);
    seconds(0.8);
    EXPECT_EQ(saved(keys::Gold), before + value);
    EXPECT_TRUE(dungeon->allHandCards.empty());
    ASSERT_TRUE(reachNextFloor());
    // Checked again after the reload, because a gold card wrongly written to the stored hand would
    // only turn up here.
    EXPECT_TRUE(dungeon->allHandCards.empty());
}

TEST_F(LevelFloorTest, AFreeRelicFillsTheNextSlotAndShowsInTheRelicBar) {
    ASSERT_TRUE(reachEntryOffer(4)); // floor 4's entry is the relic choice
    Card* relic = offeredOfKind(CardType::item);
    ASSERT_NE(relic, nullptr);
    const int number = relic->value;
    // The run starts with one relic in the bar, so slot 0 is taken and the new relic has to land
    // in slot 1, raising the count from 1 to 2.
    ASSERT_EQ(hero->allRelics->childCount(), 1u);

    tap(*relic);
    frames(1);
    EXPECT_EQ(saved(keys::RelicCount), 2);
    EXPECT_EQ(store().readString(keys::relicSlot(1), ""), std::to_string(number));
    // The saved keys change within a frame of the tap, but the bar is given 0.8 seconds (0.7 and a
    // margin of 0.1) before its new picture is looked for.
    seconds(3.5 * 0.2 + 0.1);
    ASSERT_EQ(hero->allRelics->childCount(), 2u);
    EXPECT_EQ(int(hero->allRelics->child(1)->getComponent<Relic>()->relicType), number);
    ASSERT_TRUE(reachNextFloor());
    // The bar of the new floor is built from the saved slots, so two children here show that the
    // relic was stored and not merely displayed.
    EXPECT_EQ(hero->allRelics->childCount(), 2u);
}

// ---- the shop ----

TEST_F(LevelFloorTest, AShopCardIsBoughtIntoTheHandAndOneBeyondTheGoldIsRefused) {
    ASSERT_TRUE(reachEntryOffer(2)); // floor 2's entry is the shop
    std::vector<Card*> goods = offered();
    ASSERT_EQ(goods.size(), 7u);
    // The order of the shop's cards matters: index 3 is used as a spell and index 6 as the relic.
    // A change in how the shop is laid out has to be followed here and in the next test.
    Card* spell = goods[3];
    Card* relic = goods[6];
    // With a spell for 5 and a relic for 8, for example, this gives 12 gold: the spell leaves 7,
    // one short of the relic. Either card alone could be paid for at the start.
    save(keys::Gold, spell->goldPurchase + relic->goldPurchase - 1); // one of the two, not both

    tap(*spell);
    frames(1);
    EXPECT_TRUE(spell->inHand);
    // Both marks have to go when the card is bought, since from now on it is an ordinary hand card
    // and no longer an offer.
    EXPECT_FALSE(spell->isReward || spell->isForGold);
    EXPECT_EQ(saved(keys::Gold), relic->goldPurchase - 1);
    EXPECT_FALSE(spell->goldObj->activeSelf());
    EXPECT_EQ(dungeon->allResultCards.size(), 6u);
    EXPECT_EQ(saved(keys::CountHandCards), 1);
    EXPECT_EQ(dungeon->allHandCards.front().get(), spell);
    seconds(0.2);
    EXPECT_EQ(relic->goldText->color, services->attentionColor) << "the rest of the gold no longer covers it";

    tap(*relic);
    frames(1);
    EXPECT_EQ(information(), localized("Localization.info_noGold"));
    // A refused purchase leaves the gold, the relic count and the card's mark for sale as they
    // were, so the relic can still be bought later.
    EXPECT_EQ(saved(keys::Gold), relic->goldPurchase - 1);
    EXPECT_EQ(saved(keys::RelicCount), 1);
    EXPECT_TRUE(relic->isForGold);

    // Unlike a free reward, a purchase must not start the way to the next floor; only the skip
    // that follows does.
    EXPECT_FALSE(stepUntilReloaded(3)) << "buying never ends the shop";
    tapSkip();
    ASSERT_TRUE(reachNextFloor());
    ASSERT_EQ(dungeon->allHandCards.size(), 1u);
    EXPECT_EQ(handCard(0)->cardType, CardType::spell);
}

TEST_F(LevelFloorTest, TheShopAsksForGoldBeforeRoomAndARelicNeedsNoRoom) {
    ASSERT_TRUE(reachEntryOffer(2, fullHand()));
    std::vector<Card*> goods = offered();
    ASSERT_EQ(goods.size(), 7u);
    Card* spell = goods[3];
    Card* relic = goods[6];

    // With no gold and no free slot both refusals apply, so the message that appears tells which
    // of the two is checked first.
    save(keys::Gold, 0);
    tap(*spell);
    frames(1);
    EXPECT_EQ(information(), localized("Localization.info_noGold")) << "with neither, the gold's message";
    // The gold now equals the relic's price. The message about room can only appear if this covers
    // the spell too, so the test needs a spell that costs no more than the relic.
    save(keys::Gold, relic->goldPurchase);
    tap(*spell);
    frames(1);
    EXPECT_EQ(information(), localized("Localization.info_noPlace"));
    EXPECT_EQ(saved(keys::Gold), relic->goldPurchase) << "the gold is not touched";

    // The price equals the gold, so the comparison has to accept equality and leave 0. The relic
    // goes into the bar, which is why the full hand does not stand in its way.
    tap(*relic);
    frames(1);
    EXPECT_EQ(saved(keys::Gold), 0) << "exactly enough";
    EXPECT_EQ(saved(keys::RelicCount), 2);
    seconds(0.2);
    for (Card* card : offered()) {
        // A card without a price has no amount to colour and is passed over; with 0 gold each
        // priced card left is out of reach.
        if (card->goldPurchase > 0) {
            EXPECT_EQ(card->goldText->color, services->attentionColor);
        }
    }
    seconds(0.6);
    EXPECT_EQ(hero->allRelics->childCount(), 2u);
}

// ---- board cards taken ----

TEST_F(LevelFloorTest, AFullHandRefusesABoardCardAndARoomyOneTakesIt) {
    RunSetup run;
    run.hand = fullHand();
    play(run);
    Card* card = takeableCard(*this);
    ASSERT_NE(card, nullptr);
    open(*card);
    tap(*card);
    frames(1);
    EXPECT_EQ(information(), localized("Localization.info_noPlace"));
    EXPECT_TRUE(onBoard(*this, *card)) << "the card stays where it is";
    EXPECT_FALSE(card->inHand);

    // A hand card used up makes room.
    tap(*handCard(0));
    ASSERT_TRUE(stepUntilFree());
    // The used card needs this time to fly off and leave the hand; before that the count would
    // still be five and the next tap would be refused again.
    seconds(0.7);
    ASSERT_EQ(dungeon->allHandCards.size(), 4u);
    tap(*card);
    frames(1);
    EXPECT_TRUE(card->inHand);
    EXPECT_FALSE(onBoard(*this, *card));
    // A taken card is added at the end of the hand, so with four cards there it becomes the fifth
    // and moves to slot index 4.
    EXPECT_EQ(dungeon->allHandCards.back().get(), card);
    EXPECT_EQ(saved(keys::CountHandCards), 5);
    EXPECT_EQ(timesPlayed("addToHandSnd"), 1);
    ASSERT_TRUE(stepUntilFree());
    EXPECT_NEAR(card->object().position().x, dungeon->handCards[4]->position().x, 0.01f)
        << "in the fifth slot";
}

// ---- bites and strikes ----

TEST_F(LevelFloorTest, ABareHandedStrikeInsideTheTapWindowIsAnsweredByTheEnemies) {
    play();
    Card* enemy = openedEnemy(*this, 5, 2);
    ASSERT_NE(enemy, nullptr);
    const int life = hero->curLife;
    tap(*enemy);
    frames(1);
    // A strike without a weapon takes one point, so 5 becomes 4.
    EXPECT_EQ(enemy->value, 4);
    EXPECT_EQ(timesPlayed("bloodSnd"), 1);
    ASSERT_TRUE(stepUntilFree());
    // Play can be free for a moment between the hero's strike and the enemies' turn. The pause and
    // the second wait make sure that the answer has been given before life is read.
    seconds(0.3);
    ASSERT_TRUE(stepUntilFree());
    EXPECT_EQ(hero->curLife, life - 2) << "the enemy struck back";

    // Held past the tap window, the same tap does nothing.
    host.movePointer(onScreen(enemy->object()));
    frames(1);
    host.pressPointer(onScreen(enemy->object()));
    // Twenty frames outlast the tap window, so the release is no tap and the enemy must keep the 4
    // it had.
    frames(20);
    host.releasePointer(onScreen(enemy->object()));
    frames(3);
    EXPECT_EQ(enemy->value, 4);
}

TEST_F(LevelFloorTest, AVampireBitesDeeperEachTimeAndCountsTheKill) {
    RunSetup run;
    run.hero = HeroType::vampire;
    // Hunger starts at 4 of 15 so that the three gains of 1, 2 and 3 end at 10 and the upper limit
    // never hides one. With 20 life the hero outlives the answers of an enemy with attack 1.
    run.stats = {{keys::CurLife, 20}, {keys::MaxLife, 20}, {keys::CurHungry, 4}, {keys::MaxHungry, 15},
                 {keys::CurMana, 5},  {keys::MaxMana, 10}, {keys::CurFear, 0},   {keys::MaxFear, 10}};
    play(run);
    Card* enemy = openedEnemy(*this, 9, 1);
    ASSERT_NE(enemy, nullptr);
    // Set by hand, so that the tap is a bite whatever enemy the floor has dealt.
    enemy->canEatEnemy = CanEatEnemy::yes;
    const int bites = saved(keys::VampireBiteCount);
    // The bites take 2, 3 and 4 points: 9 falls to 7, then to 4, then to 0.
    const int expectedValue[] = {7, 4, 0};
    for (int bite = 0; bite < 3; ++bite) {
        SCOPED_TRACE(bite);
        const int before = hero->curHungry;
        tap(*enemy);
        frames(1);
        EXPECT_EQ(enemy->value, expectedValue[bite]);
        EXPECT_EQ(hero->curHungry, before + bite + 1);
        ASSERT_TRUE(stepUntilFree());
        seconds(0.3);
        ASSERT_TRUE(stepUntilFree());
    }
    // Three bites but one kill: the counter rises by one, when the enemy is dead, and not with
    // each bite.
    EXPECT_EQ(saved(keys::VampireBiteCount), bites + 1);
    EXPECT_EQ(controller->vampireBiteCount->text, "+" + std::to_string(bites + 1));
}

// ---- traps by hand ----

TEST_F(LevelFloorTest, ATrapSetOffByHandHurtsAndAnAlarmHidesTheEnemies) {
    RunSetup run;
    run.hero = HeroType::assassin; // an opened damage trap keeps a point and stays on the board
    run.floor = 13;
    run.seed = 1; // floor 13 then holds a damage trap, an alarm and two enemies
    play(run);
    Card* trap = firstOnBoard(CardType::trapDamage);
    Card* alarm = firstOnBoard(CardType::trapAlarm);
    ASSERT_TRUE(trap && alarm);
    // The value is set before the trap is opened, so that the damage of the later tap is known to
    // be 2.
    trap->value = 2;
    open(*trap);
    seconds(0.5); // the trap goes off as it has turned
    ASSERT_TRUE(onBoard(*this, *trap)) << "the assassin's trap stays";
    ASSERT_EQ(trap->allPoints.size(), 1u);
    // Life is read after the trap has gone off once by being opened; only the damage of the tap is
    // measured below.
    const int life = hero->curLife;
    tap(*trap);
    frames(1);
    EXPECT_EQ(hero->curLife, life - 2);
    EXPECT_FALSE(onBoard(*this, *trap)) << "with no point left it struck itself";

    // An alarm the player opens goes off at once; one turned up otherwise (by a spell) waits for a tap.
    ASSERT_TRUE(stepUntilFree());
    // The alarm needs a face-up enemy to hide. Its attack of 0 keeps the hero's life out of the
    // matter.
    ASSERT_NE(openedEnemy(*this, 5, 0), nullptr);
    ASSERT_TRUE(stepUntilFree());
    alarm->Reveal(false);
    seconds(0.5);
    ASSERT_TRUE(alarm->isShow);
    // Without this check the empty list expected after the tap would prove nothing.
    ASSERT_FALSE(controller->GetShownEnemies().empty());
    // Sounds of the first trap are dropped, so that the count of one belongs to the alarm alone.
    host.clearSounds();
    tap(*alarm);
    frames(1);
    EXPECT_EQ(timesPlayed("bombSnd"), 1);
    ASSERT_TRUE(stepUntilFree());
    EXPECT_TRUE(controller->GetShownEnemies().empty()) << "every face-up enemy is face-down again";
    EXPECT_FALSE(onBoard(*this, *alarm));
}

// ---- the boss floor ----

struct SecondWaveCase {
    // Becomes the end of the test's name, so it has to be unique within the suite and made of
    // letters, digits or underscores.
    const char* name;
    EnemyType boss;
    // How far the boss's countdown falls when one board card is taken: not at all for the ogre, by
    // two for the ghost.
    int movesFallBy;
};

class SecondWave : public LevelFixture, public ::testing::WithParamInterface<SecondWaveCase> {};

TEST_P(SecondWave, RefillsTheBoardAroundTheLoneBoss) {
    const SecondWaveCase& c = GetParam();
    RunSetup run;
    run.floor = 29;
    run.stats.push_back({keys::CurLife, 20});
    play(run);
    Card* boss = firstOnBoard(CardType::boss);
    ASSERT_NE(boss, nullptr);
    // The type is overwritten after the deal so that one floor serves both cases, and an attack of
    // 0 keeps the boss from ending the run before the refill.
    boss->enemyType = c.boss;
    boss->valueAttack = 0;
    Card* last = takeableCard(*this);
    ASSERT_NE(last, nullptr);
    leaveOnly(*this, *boss, *last); // everything else has gone already
    open(*last);
    ASSERT_TRUE(stepUntilFree());
    // Read after the opening has been played out, because only the move that takes the card is to
    // be measured.
    const int moves = controller->curMovesBossRound;

    tap(*last);
    frames(1);
    ASSERT_TRUE(last->inHand);
    seconds(0.3);
    EXPECT_EQ(controller->curMovesBossRound, moves - c.movesFallBy);
    // The long limit leaves time for the whole refill: fourteen new cards, which with the boss
    // make fifteen.
    ASSERT_TRUE(stepUntilFree(600));
    EXPECT_EQ(dungeon->allDeckCards.size(), 15u) << "the new cards and the boss make floor 29's count";
    EXPECT_EQ(firstOnBoard(CardType::key), nullptr);
    EXPECT_EQ(firstOnBoard(CardType::exit), nullptr);
    EXPECT_TRUE(onBoard(*this, *boss));
    EXPECT_TRUE(last->inHand);
}

INSTANTIATE_TEST_SUITE_P(LevelFloor, SecondWave,
                         ::testing::Values(SecondWaveCase{"Ogre", EnemyType::bossOgre, 0},
                                           SecondWaveCase{"Ghost", EnemyType::bossGhost, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFloorTest, CharmingTheLastEnemyBesideTheBossBringsTheSecondWave) {
    // A mage's charm keeps a point, so no used-up card follows the cast: the enemy taken into the
    // hand is what leaves the boss alone.
    RunSetup run;
    run.floor = 29;
    run.hero = HeroType::mage;
    run.hand = {{CardType::spell, int(SpellType::charm), 2}};
    run.stats.push_back({keys::CurLife, 20});
    play(run);
    Card* boss = firstOnBoard(CardType::boss);
    ASSERT_NE(boss, nullptr);
    boss->enemyType = EnemyType::bossOgre;
    boss->valueAttack = 0;
    Card* enemy = openedEnemy(*this, 4, 0);
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(stepUntilFree());
    leaveOnly(*this, *boss, *enemy);
    Card* charm = dungeon->allHandCards.front().get();
    // The charm has to start with two points. With one it would be used up by the cast and leave
    // the hand, and the wave might then come from that instead.
    ASSERT_EQ(charm->allPoints.size(), 2u);

    drag(*charm, enemy->object());
    seconds(0.6);
    ASSERT_TRUE(enemy->inHand);
    ASSERT_TRUE(stepUntilFree(600));
    EXPECT_EQ(dungeon->allDeckCards.size(), 15u) << "the new cards and the boss make floor 29's count";
    EXPECT_TRUE(onBoard(*this, *boss));
    EXPECT_EQ(dungeon->allHandCards.size(), 2u) << "the charm and the enemy it won";
}

TEST_F(LevelFloorTest, TheBossStruckDownWinsTheRun) {
    RunSetup run;
    run.floor = 29;
    play(run);
    Card* boss = firstOnBoard(CardType::boss);
    ASSERT_NE(boss, nullptr);
    boss->enemyType = EnemyType::bossOgre;
    // One point of life is just what a tap without a weapon takes. The boss is struck without
    // being opened first, as it already lies face-up.
    boss->value = 1;
    tap(*boss);
    frames(1);
    EXPECT_EQ(boss->value, 0);
    seconds(4.5);
    EXPECT_TRUE(controller->windowResult->activeSelf());
    EXPECT_EQ(controller->resultTxt->text, localized("Localization.result_win"));
    EXPECT_TRUE(controller->newHeroPortrait->activeSelf());
    EXPECT_FALSE(services->isCanMove());
}

TEST_F(LevelFloorTest, AStrikeAnsweredByADeadlyBlowLosesTheRun) {
    RunSetup run;
    // Life 3 against an attack of 3 is the edge case: the blow takes it to exactly 0. The enemy's
    // 9 life lets it survive the tap and strike back.
    run.stats.push_back({keys::CurLife, 3});
    play(run);
    Card* enemy = openedEnemy(*this, 9, 3);
    ASSERT_NE(enemy, nullptr);
    // Turning the enemy up must not have cost life already, or the deadly blow would not be the
    // answer to the strike.
    ASSERT_EQ(hero->curLife, 3);
    tap(*enemy);
    seconds(5);
    EXPECT_TRUE(hero->isDeath);
    EXPECT_TRUE(controller->windowResult->activeSelf());
    EXPECT_EQ(controller->resultTxt->text, localized("Localization.result_lose"));
    EXPECT_FALSE(controller->newHeroPortrait->activeSelf());
}

} // namespace
} // namespace mk::test
