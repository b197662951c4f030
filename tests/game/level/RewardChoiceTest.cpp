// The offer after a floor: which offer a reward table entry comes to for a worn or a rested hero, and
// the reward window and shop laid out in the real level scene, card by card.
#include "game/level/RewardChoice.h"
#include "LevelFixture.h"
#include "engine/ui/GridLayout.h"
#include "game/level/FloorExit.h"
#include <cmath>
#include <set>

namespace mk::test {
namespace {

// ---- which offer a table entry gives ----

struct OfferCase {
    const char* name;
    ResultType entry;
    int life, maxLife, hunger, maxHunger, mana, maxMana;
    RewardOffer offer;
};

class OfferForHero : public ::testing::TestWithParam<OfferCase> {};

TEST_P(OfferForHero, FollowsHowWornTheHeroIs) {
    const OfferCase& c = GetParam();
    auto holder = std::make_unique<SceneObject>("Hero");
    holder->setActive(false);
    MainHero& hero = holder->addComponent<MainHero>();
    hero.curLife = c.life;
    hero.maxLife = c.maxLife;
    hero.curHungry = c.hunger;
    hero.maxHungry = c.maxHunger;
    hero.curMana = c.mana;
    hero.maxMana = c.maxMana;
    EXPECT_EQ(RewardChoice::OfferFor(c.entry, hero), c.offer);
}

INSTANTIATE_TEST_SUITE_P(
    RewardChoice, OfferForHero,
    ::testing::Values(
        OfferCase{"NoneLifeAtHalf", ResultType::none, 5, 10, 10, 10, 10, 10, RewardOffer::restoration},
        OfferCase{"NoneLifeJustAboveWholeHalf", ResultType::none, 6, 11, 10, 10, 10, 10, RewardOffer::cards},
        OfferCase{"NoneOddHalfCutDown", ResultType::none, 5, 11, 10, 10, 10, 10, RewardOffer::restoration},
        OfferCase{"NoneHungerAtHalf", ResultType::none, 10, 10, 7, 14, 10, 10, RewardOffer::restoration},
        OfferCase{"NoneManaAtHalf", ResultType::none, 10, 10, 10, 10, 4, 8, RewardOffer::restoration},
        OfferCase{"NoneAllAboveHalf", ResultType::none, 9, 10, 8, 14, 5, 8, RewardOffer::cards},
        OfferCase{"LifeOrHungryAllFull", ResultType::lifeOrHungry, 10, 10, 14, 14, 8, 8, RewardOffer::cards},
        OfferCase{"LifeOrHungryManaShort", ResultType::lifeOrHungry, 10, 10, 14, 14, 7, 8,
                  RewardOffer::restoration},
        OfferCase{"LifeOrHungryLifeShort", ResultType::lifeOrHungry, 9, 10, 14, 14, 8, 8,
                  RewardOffer::restoration},
        OfferCase{"RelicsWhateverTheHero", ResultType::relics, 1, 10, 1, 14, 0, 8, RewardOffer::relics},
        OfferCase{"CardsWhateverTheHero", ResultType::cards, 1, 10, 1, 14, 0, 8, RewardOffer::cards},
        OfferCase{"ShopWhateverTheHero", ResultType::shop, 1, 10, 1, 14, 0, 8, RewardOffer::shop}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the offer laid out in the level ----

class RewardChoiceTest : public LevelFixture {
  protected:
    // Plays `run`, clears its board as the floor change does and lays out the offer for the floor
    // after it ("Level" already counts the next floor), then steps until the skip button shows.
    void offerAfter(RunSetup run) {
        play(run);
        if (HasFatalFailure()) return;
        save(keys::Level, run.floor + 1);
        controller->ClearBoard();
        dungeon->ShowRewardChoice();
        for (int frame = 0; frame < 10 && !dungeon->btnSkip->activeSelf(); ++frame)
            frames(1);
        ASSERT_TRUE(dungeon->btnSkip->activeSelf()) << "the skip button shows once the offer is laid out";
        frames(8); // the prices take their colours a tenth of a second after the cards came
    }
    std::vector<Card*> offered() const {
        std::vector<Card*> cards;
        for (const Ref<Card>& card : dungeon->allResultCards)
            if (card) cards.push_back(card.get());
        return cards;
    }
    std::vector<CardType> offeredKinds() const {
        std::vector<CardType> kinds;
        for (Card* card : offered())
            kinds.push_back(card->cardType);
        return kinds;
    }
    static RunSetup withStats(int floor, int life, int hunger, int mana) {
        RunSetup run;
        run.floor = floor;
        run.stats = {{keys::CurLife, life}, {keys::MaxLife, 20},       {keys::CurMana, mana},
                     {keys::MaxMana, 10},   {keys::CurHungry, hunger}, {keys::MaxHungry, 14},
                     {keys::CurFear, 0},    {keys::MaxFear, 10},       {keys::Gold, 10}};
        return run;
    }
    std::size_t resultBorders() const {
        // The board's borders went with the board: every border now lies under an offered card.
        return dungeon->allBorders.size();
    }
};

TEST_F(RewardChoiceTest, RestorationOffersGoldAndOnlyWhatTheHeroLacks) {
    // Floor 1's entry is none: life 8 of 20 is worn. Hunger is full, mana short.
    offerAfter(withStats(1, 8, 14, 3));
    EXPECT_EQ(offeredKinds(), (std::vector<CardType>{CardType::gold, CardType::life, CardType::mana}));
    EXPECT_EQ(dungeon->result->columns, 4);
    EXPECT_TRUE(dungeon->resultChoice->activeSelf());
    EXPECT_FALSE(dungeon->resultShop->activeSelf());
    for (Card* card : offered()) {
        EXPECT_TRUE(card->isReward && card->isShow && card->isFullRestore);
        EXPECT_FALSE(card->isForGold);
        EXPECT_FALSE(card->goldObj->activeSelf()) << "a free card shows no price";
        EXPECT_FALSE(card->backCard->activeSelf()) << "an offered card is face-up";
    }
    // Rolled from what the hero lacks: 12 life, 7 mana.
    const Card* life = offered()[1];
    EXPECT_GE(life->value, 6);
    EXPECT_LE(life->value, 12);
    EXPECT_FALSE(dungeon->result->enabled()) << "the grid lets go of the cards once they are laid out";
    EXPECT_EQ(resultBorders(), 3u);
}

TEST_F(RewardChoiceTest, RestorationWithOnlyManaMissingIsGoldAndMana) {
    // Floor 3's entry is lifeOrHungry: a single missing point of mana is enough.
    offerAfter(withStats(3, 20, 14, 9));
    EXPECT_EQ(offeredKinds(), (std::vector<CardType>{CardType::gold, CardType::mana}));
    EXPECT_EQ(dungeon->result->columns, 4);
}

TEST_F(RewardChoiceTest, ARestedHeroIsOfferedAWeaponAnArmorAndASpell) {
    offerAfter(withStats(3, 20, 14, 10));
    EXPECT_EQ(offeredKinds(), (std::vector<CardType>{CardType::weapon, CardType::armor, CardType::spell}));
    EXPECT_EQ(dungeon->result->columns, 3);
    for (Card* card : offered()) {
        EXPECT_FALSE(card->isForGold);
        EXPECT_FALSE(card->isFullRestore);
    }
}

TEST_F(RewardChoiceTest, TheShopSellsSevenCardsAtTheirOwnPrices) {
    offerAfter(withStats(2, 20, 14, 10)); // floor 2's entry is the shop
    const std::vector<Card*> cards = offered();
    ASSERT_EQ(cards.size(), 7u);
    EXPECT_EQ(dungeon->result->columns, 7);
    EXPECT_TRUE(dungeon->resultShop->activeSelf());
    EXPECT_FALSE(dungeon->resultChoice->activeSelf());
    for (std::size_t i = 0; i < 3; ++i) {
        const CardType kind = cards[i]->cardType;
        EXPECT_TRUE(kind == CardType::weapon || kind == CardType::armor || kind == CardType::food) << i;
    }
    for (std::size_t i = 3; i < 6; ++i)
        EXPECT_EQ(cards[i]->cardType, CardType::spell) << i;
    EXPECT_EQ(cards[6]->cardType, CardType::item);

    for (Card* card : cards) {
        EXPECT_TRUE(card->isReward && card->isForGold);
        EXPECT_TRUE(card->goldObj->activeSelf()) << "a card for gold shows its price";
        EXPECT_EQ(card->goldText->text, std::to_string(card->goldPurchase));
        double price = card->cellValue;
        if (card->cardType == CardType::food || card->cardType == CardType::armor)
            price = double(card->cellValue) * card->value;
        else if (card->cardType == CardType::weapon)
            price = double(card->cellValue) * card->value * card->rndPoints;
        EXPECT_EQ(card->goldPurchase, int(std::lround(price))) << toName(card->cardType);
        // With 10 gold: prices above it are in the attention colour, the rest in the plain one.
        const Color expected = card->goldPurchase > 10 ? services->attentionColor : services->informColor;
        EXPECT_EQ(card->goldText->color, expected) << toName(card->cardType);
    }
    EXPECT_EQ(resultBorders(), 7u);
    // All seven lie between the side panels, whose inner edges stand 595 canvas pixels from the middle.
    for (Card* card : cards) {
        const float x = Engine::worldToCanvas({card->object().position().x, 0}).x - Engine::kCanvasWidth / 2;
        EXPECT_LT(std::abs(x), 595.0f - 75.0f);
    }
}

TEST_F(RewardChoiceTest, ARelicChoiceOffersOnlyRelicsNotCarriedEachOnce) {
    // Carrying every relic but 24, 25 and 26: exactly those three are offered.
    RunSetup run = withStats(4, 20, 14, 10); // floor 4's entry is the relic choice
    run.relics.clear();
    for (int relic = 5; relic < 24; ++relic) // 0 to 4 change the maxima at floor start: left out
        run.relics.push_back(relic);
    run.relics.push_back(0);
    run.relics.push_back(1);
    run.relics.push_back(2);
    run.relics.push_back(3);
    run.relics.push_back(4);
    offerAfter(run);
    std::set<int> relics;
    for (Card* card : offered()) {
        EXPECT_EQ(card->cardType, CardType::item);
        EXPECT_FALSE(card->isForGold);
        relics.insert(card->value);
    }
    EXPECT_EQ(relics, (std::set<int>{24, 25, 26}));
    EXPECT_EQ(dungeon->result->columns, 3);
}

TEST_F(RewardChoiceTest, WhenFewerRelicsAreLeftThanOfferedOnlyThoseAreLaidOut) {
    RunSetup run = withStats(4, 20, 14, 10);
    run.relics.clear();
    for (int relic = 0; relic < 25; ++relic)
        run.relics.push_back(relic);
    offerAfter(run);
    std::set<int> relics;
    for (Card* card : offered())
        relics.insert(card->value);
    EXPECT_EQ(relics, (std::set<int>{25, 26}));
    EXPECT_EQ(resultBorders(), 2u);
}

} // namespace
} // namespace mk::test
