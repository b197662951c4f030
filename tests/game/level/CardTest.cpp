// A card's set-up on its first frame and the timed sequences that need no other level component.
#include "game/level/Card.h"
#include "LevelFixture.h"
#include "backends/headless/HeadlessHost.h"
#include "engine/math/Random.h"
#include "engine/scene/Engine.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreTestSupport.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/CardAnimator.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/level/Relic.h"
#include "game/support/AchievementLog.h"
#include "game/support/SaveKeys.h"
#include "game/support/SteamAchivements.h"
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace mk {
namespace {

// The parts of a card the tests look at, kept beside the card.
struct Built {
    // A plain pointer that dangles once the card is removed. Tests that let a card die take a
    // Ref<Card> first and check that instead.
    Card* card = nullptr;
    // Copied from the card right after spawning, before its first frame, so a test can watch the
    // parts without going through the card again.
    Ref<SceneObject> back, gold;
    Ref<Image> picture;
    Ref<Text> name, valueText, attackText, price;
};

// Cards on their own in a hand-made level: the hero, the level and the controller only hold fields.
class CardTest : public test::LevelFixture {
  protected:
    CardTest() : LevelFixture(cardsOnTheirOwn()) {}
    static test::HandMadeLevel cardsOnTheirOwn() {
        test::HandMadeLevel level;
        level.language = "Cardish";
        // Only these three keys have a text in this language. A test that checks a shown name or
        // description must therefore use one of them; other tests compare the bare key that the
        // card stores in its description.
        level.texts = {{"Localization.update_weapon", "Blade"},
                       {"Localization.armor_0", "Vest"},
                       {"Localization.desc_enemy", "It bites"}};
        return level;
    }

    // A card of the kind as its template builds it; `prepare` plays the creator's part before spawning.
    Built make(CardType type, const std::function<void(Card&)>& prepare = {}) {
        // Only spawns the card; no frame has run when this returns. Whatever the set-up depends
        // on, such as table rows, saved numbers or flags, has to be set inside `prepare`.
        Card& card = spawnCard(type, canvas, prepare);
        return Built{&card,         card.backCard, card.goldObj,        card.mainImage,
                     card.mainName, card.valueTxt, card.valueAttackTxt, card.goldText};
    }

    // Made and set up: its first frame has run.
    Built setUp(CardType type, const std::function<void(Card&)>& prepare = {}) {
        // Hero fields and saved upgrades that the roll reads must be in place before this call,
        // because the one frame below is where the card picks its row, value, picture and points.
        Built b = make(type, prepare);
        host.step(engine);
        return b;
    }

    // Nine strengths, 2 to 10, so the value is the row index plus 2: index 3 gives 5. The 33
    // pictures are numbered so that a test can read back which one was chosen. The cell value of
    // 0.5 produces prices that end in a half, which exercises the rounding.
    static void weaponTables(Card& c) {
        c.cellValue = 0.5f;
        c.cardValue = {2, 3, 4, 5, 6, 7, 8, 9, 10};
        for (int i = 0; i < 33; ++i)
            c.cardSprite.push_back("Weapon/w" + std::to_string(i));
    }
    // Value, picture and name run in step: index 0 has value 2, picture a0 and name armor_0. The
    // picture number is thus the value minus 2, and a cell value of 1 makes the price equal the
    // value.
    static void armorTables(Card& c) {
        c.cellValue = 1;
        c.cardValue = {2, 3, 4, 5, 6, 7, 8, 9, 10};
        for (int i = 0; i < 9; ++i) {
            c.cardSprite.push_back("Armor/a" + std::to_string(i));
            c.cardName.push_back("Localization.armor_" + std::to_string(i));
        }
    }
    // One row per spell type, so the index chosen for a card is also its spell type. This sets the
    // cell value to 6, so a test that wants another price must set it after this call.
    static void spellTables(Card& c) {
        c.cellValue = 6;
        for (int i = 0; i < kSpellTypeCount; ++i) {
            c.cardSprite.push_back("Spells/s" + std::to_string(i));
            c.cardName.push_back("Localization.spell_" + std::to_string(i));
            c.descriptionSpell.push_back("Localization.spell_desc_" + std::to_string(i));
        }
    }
    // Enemy tables of 30 entries; `ability` gives each index's ability.
    static void enemyTables(Card& c, const std::function<EnemyType(int)>& ability) {
        // The value is 10 plus the row index, so it reveals which row was rolled. Attack cycles
        // through 1, 2 and 3, and odd rows are undead and cannot be eaten. All seven lists grow
        // together, so one index is valid in each of them.
        for (int i = 0; i < 30; ++i) {
            c.cardSprite.push_back("Enemies/e" + std::to_string(i));
            c.cardValue.push_back(10 + i);
            c.cardValueAttack.push_back(1 + i % 3);
            c.cardEnemyType.push_back(ability(i));
            c.cardEnemyStatus.push_back(i % 2 ? EnemyStatus::undead : EnemyStatus::alive);
            c.cardEnemyCanEat.push_back(i % 2 ? CanEatEnemy::no : CanEatEnemy::yes);
            c.descriptionEnemy.push_back("Localization.enemy_" + std::to_string(i));
        }
    }
};

// ---- set-up ----

TEST_F(CardTest, ABoardBossIsFaceUpFromItsFirstFrameWhileOtherBoardCardsLieFaceDown) {
    // Cycles through three consecutive abilities starting at bossOgre, so whichever row is rolled
    // carries a boss ability.
    Built boss = setUp(CardType::boss, [](Card& c) {
        enemyTables(c, [](int i) { return EnemyType(int(EnemyType::bossOgre) + i % 3); });
    });
    EXPECT_TRUE(boss.card->isShow);
    EXPECT_FALSE(boss.back->activeSelf());
    // The table has 30 rows, but a boss with no saved level must come from the first three. The
    // value and the description below must belong to that same row.
    EXPECT_LT(boss.card->rndCount, 3);
    EXPECT_EQ(boss.card->value, 10 + boss.card->rndCount);
    EXPECT_EQ(boss.card->description, "Localization.enemy_" + std::to_string(boss.card->rndCount));

    Built food = setUp(CardType::food);
    EXPECT_FALSE(food.card->isShow);
    EXPECT_TRUE(food.back->activeSelf());
    EXPECT_FALSE(food.gold->activeSelf()) << "a card not for gold hides its price badge";
}

// The lacks are subtracted from the hero's maxima, so 0 means full. Both bounds are inclusive.
struct FullRestoreCase {
    const char* name;
    CardType type;
    int lifeLack, manaLack, hungerLack;
    int lowest, highest; // the value lies in lowest..highest
};

class FullRestore : public CardTest, public ::testing::WithParamInterface<FullRestoreCase> {};

// Each case makes 24 cards for the same hero and gathers the distinct values, checking both that
// no value leaves the range and that the whole range is reachable.
TEST_P(FullRestore, RollsFromWhatTheHeroLacks) {
    const FullRestoreCase& k = GetParam();
    hero->curLife = hero->maxLife - k.lifeLack;
    hero->curMana = hero->maxMana - k.manaLack;
    hero->curHungry = hero->maxHungry - k.hungerLack;
    std::set<int> seen;
    for (int i = 0; i < 24; ++i) {
        Built b = make(k.type, [](Card& c) {
            // All three flags and the cell value go in before the first frame, since the roll
            // happens during set-up.
            c.isReward = c.isShow = c.isFullRestore = true;
            c.cellValue = 1;
        });
        host.step(engine);
        seen.insert(b.card->value);
    }
    EXPECT_GE(*seen.begin(), k.lowest);
    EXPECT_LE(*seen.rbegin(), k.highest);
    // The widest case here runs from 5 to 9, which is five values, so the cap of 8 does not come
    // into play. A case with a range wider than eight values would ask only for exactly eight
    // distinct ones, and could then fail by seeing more.
    EXPECT_EQ(int(seen.size()), std::min(8, k.highest - k.lowest + 1)) << "every value of the range comes up";
}

// Food, life and mana look at their own lack only: life lacking 1 gives 1 even though mana and
// hunger lack 5. Gold follows the greatest of the three lacks, and its ranges here run from half
// of it to one below it: 10 gives 5 to 9, 8 gives 4 to 7, 6 gives 3 to 5.
INSTANTIATE_TEST_SUITE_P(
    Card, FullRestore,
    ::testing::Values(FullRestoreCase{"FoodForAFullHeroIsOne", CardType::food, 3, 3, 0, 1, 1},
                      FullRestoreCase{"LifeLackingOneIsOne", CardType::life, 1, 5, 5, 1, 1},
                      FullRestoreCase{"ManaLackingTenIsThreeOrFour", CardType::mana, 0, 10, 0, 3, 4},
                      FullRestoreCase{"GoldFollowsTheLifeLack", CardType::gold, 10, 2, 1, 5, 9},
                      FullRestoreCase{"GoldFollowsTheManaLack", CardType::gold, 1, 8, 2, 4, 7},
                      FullRestoreCase{"GoldFollowsTheHungerLack", CardType::gold, 2, 0, 6, 3, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The price is 1.5 times the value: 6 gives 9 and 7 gives 10.5, so 11. Rounding halves to even
// would turn 10.5 into 10 but 7.5 into 8 as well, so it is the food card that tells the two rules
// apart; the life card rules out cutting off the fraction.
TEST_F(CardTest, FoodAndLifeRollFromTheirUpgradesAndPriceRoundsHalvesAwayFromZero) {
    save(keys::UpdateFood, 3);
    save(keys::UpdateLife, 3);
    for (int i = 0; i < 10; ++i) {
        Built food = setUp(CardType::food, [](Card& c) { c.cellValue = 1.5f; });
        EXPECT_GE(food.card->value, 6);
        EXPECT_LE(food.card->value, 7);
        EXPECT_EQ(food.card->goldPurchase, food.card->value == 7 ? 11 : 9); // 10.5 -> 11
        Built life = setUp(CardType::life, [](Card& c) { c.cellValue = 1.5f; });
        EXPECT_GE(life.card->value, 4);
        EXPECT_LE(life.card->value, 5);
        EXPECT_EQ(life.card->goldPurchase, life.card->value == 5 ? 8 : 6); // 7.5 -> 8
        EXPECT_EQ(life.price->text, std::to_string(life.card->goldPurchase));
    }
}

// What the two saved numbers mean depends on the kind. For food the first is the value; for an
// enemy they are value and attack; for weapons and spells they are the table index and the points
// left, as the tests further down show.
TEST_F(CardTest, SavedValuesReplaceTheRolledNumbers) {
    Built food = setUp(CardType::food, [](Card& c) {
        c.inHand = c.isShow = true;
        c.cellValue = 1;
        c.SetSavedValues(5, -1);
    });
    EXPECT_EQ(food.card->value, 5);
    EXPECT_FALSE(food.back->activeSelf());

    Built enemy = setUp(CardType::enemy, [](Card& c) {
        c.inHand = c.isShow = true;
        enemyTables(c, [](int) { return EnemyType::none; });
        c.SetSavedValues(7, 4);
    });
    // The table's values start at 10, so 7 can only be the saved number. The description is
    // compared through rndCount because that still holds the index of the rolled row.
    EXPECT_EQ(enemy.card->value, 7);
    EXPECT_EQ(enemy.card->valueAttack, 4);
    EXPECT_EQ(enemy.card->description, "Localization.enemy_" + std::to_string(enemy.card->rndCount))
        << "the ability, picture and description come from a fresh roll";

    Built rolled = setUp(CardType::food, [](Card& c) {
        c.inHand = c.isShow = true;
        c.SetSavedValues(-1, -1);
    });
    EXPECT_GE(rolled.card->value, 3) << "-1 and -1 leave the card to roll its own";
}

struct TableIndexCase {
    CardType type;
    int level;
};

// The parameter pairs cover floors 0 to 4, spread over weapons and armor.
class UpgradeThree : public CardTest, public ::testing::WithParamInterface<TableIndexCase> {};

TEST_P(UpgradeThree, TakesIndexThreeOnTheFirstFiveFloors) {
    save(keys::UpdateWeapon, 3);
    save(keys::UpdateArmor, 3);
    save(keys::Level, GetParam().level);
    // Repeated because the index could be a roll: six cards in a row must all take index 3, whose
    // value in both tables is 5.
    for (int i = 0; i < 6; ++i) {
        Built b = setUp(GetParam().type, [](Card& c) {
            if (c.cardType == CardType::weapon)
                weaponTables(c);
            else
                armorTables(c);
        });
        EXPECT_EQ(b.card->rndCount, 3);
        EXPECT_EQ(b.card->value, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Card, UpgradeThree,
    ::testing::Values(TableIndexCase{CardType::weapon, 0}, TableIndexCase{CardType::weapon, 2},
                      TableIndexCase{CardType::weapon, 4}, TableIndexCase{CardType::armor, 0},
                      TableIndexCase{CardType::armor, 3}, TableIndexCase{CardType::armor, 4}));

// Strength, points and picture are rolled, so each check is written against the card's own
// numbers. With index 3 the strength is 5; with 3 points the price is 0.5 * 5 * 3 = 7.5, which
// rounds to 8.
TEST_F(CardTest, WeaponTakesItsPictureFromItsStrengthGroupAndItsPriceFromItsPoints) {
    save(keys::UpdatePoints, 2);
    for (int i = 0; i < 12; ++i) {
        Built b = setUp(CardType::weapon, weaponTables);
        const Card& w = *b.card;
        EXPECT_EQ(w.value, 2 + w.rndCount);
        EXPECT_GE(w.rndPoints, 3);
        EXPECT_LE(w.rndPoints, 5);
        // One marker object per point; SpendPoint later removes them one by one.
        EXPECT_EQ(int(w.allPoints.size()), w.rndPoints);
        EXPECT_EQ(w.goldPurchase, int(std::lround(0.5 * w.value * w.rndPoints)));
        EXPECT_EQ(b.name->text, "Blade");
        // Cuts off the common front and reads the number of the picture. A picture that is not
        // from the weapon table, such as the template's, makes stoi throw and so fails the test.
        const int picture = std::stoi(b.picture->picture.substr(std::string("Weapon/w").size()));
        // First picture of each strength group, with the table size 33 as the closing bound.
        // Strength v uses the pictures from groupStart[v - 2] up to but not including groupStart[v
        // - 1]: strength 5 gets 9 to 12, strength 10 gets 29 to 32.
        static const int groupStart[] = {0, 3, 5, 9, 13, 17, 21, 25, 29, 33};
        EXPECT_GE(picture, groupStart[w.value - 2]);
        EXPECT_LT(picture, groupStart[w.value - 1]);
    }
}

// Takes the two strengths just outside the range that has picture groups.
TEST_F(CardTest, WeaponOutsideTwoToTenKeepsTheTemplatesPicture) {
    for (int strength : {1, 11}) {
        Built b = setUp(CardType::weapon, [strength](Card& c) {
            weaponTables(c);
            // Every row gets the same strength, so the result does not depend on which index is
            // rolled.
            c.cardValue.assign(9, strength);
        });
        EXPECT_EQ(b.card->value, strength);
        EXPECT_EQ(b.picture->picture, "Template/picture");
    }
}

// Index 6 means strength 8, whose picture group is 21 to 24. Picture 31 belongs to strength 10, so
// it can only have come from savedSprite and not from a lucky roll.
TEST_F(CardTest, RestoredWeaponKeepsItsIndexPointsAndSavedPicture) {
    Built b = setUp(CardType::weapon, [](Card& c) {
        weaponTables(c);
        c.inHand = c.isShow = true;
        c.savedSprite = "Weapon/w31";
        c.SetSavedValues(6, 2);
    });
    EXPECT_EQ(b.card->rndCount, 6);
    EXPECT_EQ(b.card->value, 8);
    EXPECT_EQ(b.card->allPoints.size(), 2u);
    EXPECT_EQ(b.picture->picture, "Weapon/w31") << "the saved picture wins over the rolled one";
}

TEST_F(CardTest, ArmorShowsItsNameAndThePictureOfItsValue) {
    Built b = setUp(CardType::armor, armorTables);
    const Card& a = *b.card;
    // No armor upgrade is saved in this test, and the index then stays within the first four of
    // the nine rows.
    EXPECT_LT(a.rndCount, 4);
    EXPECT_EQ(b.picture->picture, "Armor/a" + std::to_string(a.value - 2));
    EXPECT_EQ(a.goldPurchase, a.value);
    Built restored = setUp(CardType::armor, [](Card& c) {
        armorTables(c);
        // Index 0 is chosen because armor_0 is the only armor name that has a text in the test
        // language.
        c.SetSavedValues(0, -1);
    });
    EXPECT_EQ(restored.name->text, "Vest");
}

// `markers` is the number of point objects expected and `shown` is whether they are active. The
// two are separate because heroes other than the mage still carry one marker, only hidden.
struct SpellPointCase {
    const char* name;
    HeroType hero;
    int savedLeft; // -1: rolled
    std::size_t markers;
    bool shown;
};

class SpellPoints : public CardTest, public ::testing::WithParamInterface<SpellPointCase> {};

TEST_P(SpellPoints, FollowTheHero) {
    const SpellPointCase& k = GetParam();
    // Has to come before the set-up, which creates the markers according to the hero's type.
    hero->heroType = k.hero;
    Built b = setUp(CardType::spell, [&k](Card& c) {
        spellTables(c);
        // Index 10 is the chaos spell, which the end of the test confirms. The second number is
        // the points left: it decides the mage's marker count, while the vampire gets one hidden
        // marker even with 2 saved.
        if (k.savedLeft >= 0) c.SetSavedValues(10, k.savedLeft);
    });
    // The count is asserted first, since the loop below would pass without checking anything if
    // there were no markers.
    ASSERT_EQ(b.card->allPoints.size(), k.markers);
    for (const auto& point : b.card->allPoints)
        EXPECT_EQ(point->activeSelf(), k.shown);
    if (k.savedLeft >= 0) {
        EXPECT_EQ(b.card->spellType, SpellType::chaos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Card, SpellPoints,
    ::testing::Values(SpellPointCase{"MageHasTwoShown", HeroType::mage, -1, 2, true},
                      SpellPointCase{"RestoredMageKeepsOne", HeroType::mage, 1, 1, true},
                      SpellPointCase{"KnightHasOneHidden", HeroType::knight, -1, 1, false},
                      SpellPointCase{"RestoredVampireStillOneHidden", HeroType::vampire, 2, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Saved values force each spell in turn instead of waiting for a roll. useByClick must be the
// exact opposite of isTargetedSpell, so a spell is used either by click or by dragging it onto a
// target.
TEST_F(CardTest, SpellTypeIsItsIndexAndOnlyTargetedSpellsAreDragged) {
    for (int s = 0; s < kSpellTypeCount; ++s) {
        Built b = setUp(CardType::spell, [s](Card& c) {
            spellTables(c);
            c.SetSavedValues(s, 1);
        });
        EXPECT_EQ(int(b.card->spellType), s);
        EXPECT_EQ(b.card->useByClick, !isTargetedSpell(SpellType(s))) << s;
        EXPECT_EQ(b.card->description, "Localization.spell_desc_" + std::to_string(s));
        EXPECT_EQ(b.picture->picture, "Spells/s" + std::to_string(s));
    }
}

// The hero type is changed between the two cards because the marker count is settled when a card
// is set up.
TEST_F(CardTest, TheAssassinsDamageTrapHasTwoShownPointsOthersOneHidden) {
    hero->heroType = HeroType::assassin;
    Built assassins = setUp(CardType::trapDamage);
    EXPECT_EQ(assassins.card->allPoints.size(), 2u);
    EXPECT_TRUE(assassins.card->allPoints[0]->activeSelf());
    hero->heroType = HeroType::barbarian;
    Built other = setUp(CardType::trapDamage);
    ASSERT_EQ(other.card->allPoints.size(), 1u);
    EXPECT_FALSE(other.card->allPoints[0]->activeSelf());
    EXPECT_EQ(other.card->value, 1);
}

TEST_F(CardTest, EnemiesRollFromTheFloorsTierAndMostlyFromItsOwn) {
    // Floor 12 draws from rows 0 to 14, and rows 10 to 14 count as its own tier.
    save(keys::Level, 12);
    int own = 0;
    for (int i = 0; i < 60; ++i) {
        Built b =
            setUp(CardType::enemy, [](Card& c) { enemyTables(c, [](int) { return EnemyType::none; }); });
        const int index = b.card->rndCount;
        EXPECT_LT(index, 15);
        // Adds 1 when the row is from the floor's own tier. At four in five, about 48 of the 60
        // are expected; the bounds below are loose enough for chance but still demand at least one
        // enemy from a lower tier.
        own += index >= 10;
        EXPECT_EQ(b.card->value, 10 + index);
        EXPECT_EQ(b.card->enemyStatus, index % 2 ? EnemyStatus::undead : EnemyStatus::alive);
        EXPECT_EQ(b.picture->picture, "Enemies/e" + std::to_string(index));
    }
    EXPECT_GT(own, 36) << "about four in five come from the floor's own tier";
    EXPECT_LT(own, 60);
}

TEST_F(CardTest, ASecondShowFriendEnemyOnAFloorIsRolledAgain) {
    auto mostlyFriends = [](Card& c) {
        // Four rows in every five are showFriend, so repeats are nearly certain across twelve
        // cards. One plain row is left in each five so that rolling again has something else to
        // land on.
        enemyTables(c, [](int i) { return i % 5 == 4 ? EnemyType::none : EnemyType::showFriend; });
    };
    int friends = 0;
    for (int i = 0; i < 12; ++i)
        friends += setUp(CardType::enemy, mostlyFriends).card->enemyType == EnemyType::showFriend;
    // The first such enemy sets enemyOpenAnother on the dungeon, and that flag, shared by the
    // cards of the floor, is what limits the later ones.
    EXPECT_EQ(friends, 1);
    EXPECT_TRUE(dungeon->enemyOpenAnother);
}

// The relic is picked by the card's value, here 7, which indexes the pictures, names and
// descriptions alike.
TEST_F(CardTest, ARelicCardTakesTheRelicTablesAndShowsTheRelicOfItsValue) {
    auto held = std::make_unique<SceneObject>("RelicTables");
    held->setActive(false);
    Relic& tables = held->addComponent<Relic>();
    // Two rows more than there are relics, so the size check below shows that the card takes one
    // entry per relic and not simply the whole table.
    for (int i = 0; i < kRelicTypeCount + 2; ++i) {
        tables.relicImage.push_back("Relics/r" + std::to_string(i));
        // Row 7 borrows a key that has a text, so the shown name can be checked as "Vest".
        tables.relicName.push_back(i == 7 ? "Localization.armor_0"
                                          : "Localization.relic_" + std::to_string(i));
        tables.relicDescription.push_back("Localization.relic_desc_" + std::to_string(i));
    }
    // The engine takes over the object here. `tables` stays valid because moving the pointer does
    // not move the object or its components.
    engine.spawn(std::move(held));
    Built b = setUp(CardType::item, [&tables](Card& c) {
        c.relic = &tables;
        c.isReward = c.isShow = c.isForGold = true;
        c.cellValue = 14.5f;
        c.value = 7;
    });
    EXPECT_EQ(b.card->cardSprite.size(), std::size_t(kRelicTypeCount)) << "one entry per relic";
    // 14.5 rounds up to 15. The value plays no part in the price: 7 * 14.5 would be far above it.
    EXPECT_EQ(b.card->goldPurchase, 15);
    EXPECT_EQ(b.picture->picture, "Relics/r7");
    EXPECT_EQ(b.name->text, "Vest");
    EXPECT_EQ(b.card->description, "Localization.relic_desc_7");
    EXPECT_TRUE(b.gold->activeSelf());
}

// The question marks replace only the shown texts; the numbers in the card stay, which is why the
// attack can be shown again afterwards. The test refreshes the texts after each change of the
// flag.
TEST_F(CardTest, BlindnessShowsQuestionMarksUntilItIsGone) {
    Built b = setUp(CardType::enemy, [](Card& c) { enemyTables(c, [](int) { return EnemyType::none; }); });
    EXPECT_EQ(b.valueText->text, std::to_string(b.card->value));
    hero->isBlindness = true;
    b.card->RefreshValueText();
    EXPECT_EQ(b.valueText->text, "?");
    EXPECT_EQ(b.attackText->text, "?");
    hero->isBlindness = false;
    b.card->RefreshValueText();
    EXPECT_EQ(b.attackText->text, std::to_string(b.card->valueAttack));
}

TEST_F(CardTest, ASavedPictureWinsWhateverTheKindChose) {
    Built b = setUp(CardType::enemy, [](Card& c) {
        enemyTables(c, [](int) { return EnemyType::none; });
        c.savedSprite = "Enemies/charmed";
    });
    EXPECT_EQ(b.picture->picture, "Enemies/charmed");
}

// Switching the card off and on again makes it look its name up in the new language. Only a card
// that has a name key does so; the food card has none and must not lose the text it was built
// with.
TEST_F(CardTest, NamesFollowTheLanguageWhenTheCardIsShownAgain) {
    Built weapon = setUp(CardType::weapon, weaponTables);
    Built food = setUp(CardType::food);
    localization().setLanguage("Cardish", {{"Localization.update_weapon", "Klinge"}});
    for (Built* b : {&weapon, &food}) {
        b->card->object().setActive(false);
        b->card->object().setActive(true);
    }
    EXPECT_EQ(weapon.name->text, "Klinge");
    EXPECT_EQ(food.name->text, "template name") << "a card without a name key keeps its text";
}

// Uses make rather than setUp, so this checks what spawning alone does, before the first frame.
// The animator is given its speed here but stays off until the card is hovered.
TEST_F(CardTest, WakingTiltsBoardCardsAndGivesTheFaceItsOwnSpeed) {
    Built board = make(CardType::food);
    Built hand = make(CardType::food, [](Card& c) { c.inHand = true; });
    const float tilt = board.card->object().localRotation.z;
    EXPECT_GE(tilt, -3.0f);
    EXPECT_LE(tilt, 3.0f);
    EXPECT_NE(tilt, 0.0f);
    EXPECT_EQ(hand.card->object().localRotation.z, 0.0f);
    ASSERT_TRUE(board.card->animator);
    EXPECT_GE(board.card->animator->speed, 1.0f);
    EXPECT_LE(board.card->animator->speed, 1.5f);
    EXPECT_FALSE(board.card->animator->enabled());
}

// ---- sequences that need no other level component's code ----

TEST_F(CardTest, AHitBeyondTheValueKillsCountsOnceAndRemovesTheCard) {
    // Starts from a count of 4 to show that damage is added to what was saved. The hit of 3 on a
    // value of 2 counts in full, giving 7, while the value stops at 0.
    save(keys::TrovDamageDone, 4);
    Built b = setUp(CardType::enemy, [](Card& c) {
        enemyTables(c, [](int) { return EnemyType::none; });
        c.SetSavedValues(2, 1);
    });
    b.card->hero.reset(); // no relic rewards asked here
    // Listed by hand so that the test can see the kill take the card out of both lists at once,
    // while the card itself still exists for its fade.
    dungeon->allEnemies.push_back(b.card);
    dungeon->allDeckCards.push_back(b.card);
    // The card is destroyed during the last step, so this reference is what can still be asked
    // whether it exists.
    Ref<Card> card(b.card);
    card->TakeHit(3);
    EXPECT_EQ(card->value, 0);
    EXPECT_EQ(saved(keys::TrovDamageDone), 7);
    EXPECT_EQ(saved(keys::TrovKilledEnemy), 1);
    EXPECT_EQ(saved(keys::AchiveKilledEnemy), 1);
    EXPECT_TRUE(dungeon->allEnemies.empty());
    EXPECT_TRUE(dungeon->allDeckCards.empty());
    card->TakeHit(5);
    EXPECT_EQ(saved(keys::TrovKilledEnemy), 1) << "a dying card is not killed twice";
    EXPECT_EQ(saved(keys::TrovDamageDone), 7);
    // The card goes at 0.3 + 1 = 1.3 s. Checking at 1.2 s and again at 1.4 s brackets that moment
    // without depending on the exact frame.
    host.stepSeconds(engine, 1.2);
    EXPECT_TRUE(card) << "a board enemy waits 0.3 s before its 1 s fade";
    host.stepSeconds(engine, 0.2);
    EXPECT_FALSE(card);
}

// While isWeakness is set a hit does one less: 2 takes 3 down to 2, and 1 does nothing. A hit of 0
// must stay at 0, since going to -1 would raise the value.
TEST_F(CardTest, WeaknessLeavesATrapAtOneAndNeverHeals) {
    hero->isWeakness = true;
    Built alarm = setUp(CardType::trapAlarm, [](Card& c) { c.value = 1; });
    alarm.card->TakeHit(1);
    EXPECT_EQ(alarm.card->value, 1);
    Built enemy = setUp(CardType::enemy, [](Card& c) {
        enemyTables(c, [](int) { return EnemyType::none; });
        c.SetSavedValues(3, 1);
    });
    enemy.card->TakeHit(0);
    EXPECT_EQ(enemy.card->value, 3);
    enemy.card->TakeHit(2);
    EXPECT_EQ(enemy.card->value, 2);
}

// The return value speaks of the state after spending: of two markers, the first call leaves one
// and returns true, the second leaves none and returns false. A further call on the empty list
// must be harmless.
TEST_F(CardTest, SpendingPointsTellsWhetherAnyRemain) {
    hero->heroType = HeroType::assassin;
    Built trap = setUp(CardType::trapDamage);
    EXPECT_TRUE(trap.card->SpendPoint());
    EXPECT_FALSE(trap.card->SpendPoint());
    EXPECT_FALSE(trap.card->SpendPoint()) << "a card without markers stays without";
    EXPECT_TRUE(trap.card->allPoints.empty());
}

// The removal lasts one second, so nearly everything is checked at 0.95 s, when growth, rise and
// dissolve are almost complete, and the card must be gone at 1.05 s. The tolerances allow for the
// last few frames.
TEST_F(CardTest, TheRemovalGrowsFadesAndRaisesEveryCardButTheKey) {
    for (CardType type : {CardType::food, CardType::key}) {
        // Each card gets its own material, so the fade amount reached by the first cannot leak
        // into the second.
        Built b = setUp(type, [](Card& c) { c.materialPortrait = std::make_shared<Material>("dissolve"); });
        Ref<Card> card(b.card);
        const Vec3 start = card->object().position();
        card->Discard();
        card->Discard(); // one removal only
        // Switched off as soon as the removal starts, so a fading card no longer takes the
        // pointer.
        EXPECT_FALSE(card->object().getComponent<Image>()->raycastTarget);
        host.stepSeconds(engine, 0.95);
        ASSERT_TRUE(card);
        EXPECT_NEAR(card->object().localScale.x, 1.5f, 0.05f);
        EXPECT_NEAR(card->object().position().y - start.y, type == CardType::key ? 0.0f : 0.5f, 0.02f);
        EXPECT_EQ(b.valueText->color.a, 0.0f);
        ASSERT_TRUE(b.picture->material);
        EXPECT_NEAR(b.picture->material->getFloat("_FadeAmount"), 1.0f, 0.06f);
        host.stepSeconds(engine, 0.1);
        EXPECT_FALSE(card);
    }
}

TEST_F(CardTest, RevealTurnsTheCardFaceUpAtTheHalfTurn) {
    Built b = setUp(CardType::food);
    Ref<Card> card(b.card);
    // The false means that it is not the player who opens the card; a damage trap treats the two
    // cases differently.
    card->Reveal(false);
    host.step(engine);     // the first frame's wait
    host.step(engine, 17); // the press (0.2 s) and all but the last frame of the first half-turn
    EXPECT_FALSE(card->isShow);
    EXPECT_TRUE(b.back->activeSelf());
    // Frames are counted instead of seconds to pin the change to one frame: the card is still face
    // down after 18 frames and face up after the 19th. isShow and the back must change together.
    host.step(engine);
    EXPECT_TRUE(card->isShow);
    EXPECT_FALSE(b.back->activeSelf());
    // Time for the second half-turn, which brings the card back to a rotation of zero.
    host.stepSeconds(engine, 0.2);
    EXPECT_NEAR(card->object().localRotation.y, 0.0f, 0.01f);
}

// Unlike a hand card, which lifts, a board card grows to 1.1 and has its animator switched on.
TEST_F(CardTest, AHoveredFaceDownBoardCardGrowsButTellsNothing) {
    Built b = setUp(CardType::food, [this](Card& c) { c.services = services; });
    b.card->EnterCard();
    EXPECT_EQ(controller->tempCard.get(), b.card);
    EXPECT_TRUE(b.card->animator->enabled());
    host.stepSeconds(engine, 0.12);
    EXPECT_NEAR(b.card->child->localScale.x, 1.1f, 0.001f);
    // Any object in tempCardMove counts as a drag in progress. tempCard is cleared so that the
    // next call would have to set it again for the check to fail.
    controller->tempCardMove = canvas->ref();
    controller->tempCard.reset();
    b.card->EnterCard();
    EXPECT_FALSE(controller->tempCard) << "no hover while a drag is on";
}

// The removal time is one second, so the door must still be shut at 0.45 s and open at 0.55 s.
// Play is blocked beforehand to show that opening the door is what releases it.
TEST_F(CardTest, TheDoorOpensHalfwayThroughTheRemovalTimeAndFreesPlay) {
    Built exit = setUp(CardType::exit, [this](Card& c) { c.services = services; });
    auto* door = exit.card->object().addChild("Door");
    exit.card->doorClosed = door;
    services->BlockPlay();
    exit.card->OpenDoor();
    host.stepSeconds(engine, 0.45);
    EXPECT_FALSE(exit.card->isOpen);
    host.stepSeconds(engine, 0.1);
    EXPECT_TRUE(exit.card->isOpen);
    EXPECT_FALSE(door->activeSelf());
    EXPECT_TRUE(services->isCanMove());
}

// With 5 gold saved, the card with cell value 5 counts as covered and the one left at the table's
// 6 does not, so having just enough is enough.
TEST_F(CardTest, ThePriceTurnsToTheAttentionColourWhenTheGoldDoesNotCoverIt) {
    services->attentionColor = Color{1, 0, 0, 1};
    services->informColor = Color{0, 1, 0, 1};
    save(keys::Gold, 5);
    Built cheap = setUp(CardType::spell, [this](Card& c) {
        spellTables(c);
        // Must come after spellTables, which sets the cell value to 6.
        c.cellValue = 5;
        c.services = services;
    });
    Built dear = setUp(CardType::spell, [this](Card& c) {
        spellTables(c);
        c.services = services;
    });
    cheap.card->RefreshPriceColour();
    dear.card->RefreshPriceColour();
    // The colour changes over a short time, so it is compared only after that has ended.
    host.stepSeconds(engine, 0.12);
    EXPECT_EQ(cheap.price->color, services->informColor);
    EXPECT_EQ(dear.price->color, services->attentionColor);
}

// The face is at its height of 40 after 0.2 s and back at zero after another 0.2 s. It is the
// child that moves, so the card keeps its own place on the board.
TEST_F(CardTest, BobbingLiftsTheFaceAndSettlesIt) {
    Built b = setUp(CardType::food, [this](Card& c) { c.services = services; });
    b.card->BobUp();
    host.stepSeconds(engine, 0.2);
    EXPECT_NEAR(b.card->child->localPosition.y, 40.0f, 0.5f);
    host.stepSeconds(engine, 0.22);
    EXPECT_NEAR(b.card->child->localPosition.y, 0.0f, 0.01f);
}

// Three stages: 0.4 s down to an alpha of 0.2, two seconds held, then 0.4 s back to 1. The checks
// at 0.42, 2.32 and 2.82 s fall just after the first, near the end of the second, and after the
// third.
TEST_F(CardTest, PeekingSeesThroughTheBackForTwoSeconds) {
    Built b = setUp(CardType::enemy, [](Card& c) { enemyTables(c, [](int) { return EnemyType::none; }); });
    Image* back = b.back->getComponent<Image>();
    b.card->Peek();
    host.stepSeconds(engine, 0.42);
    EXPECT_NEAR(back->color.a, 0.2f, 0.001f);
    host.stepSeconds(engine, 1.9); // 2.32 s: still see-through
    EXPECT_NEAR(back->color.a, 0.2f, 0.001f);
    host.stepSeconds(engine, 0.5); // back from 2.4 s over 0.4 s
    EXPECT_NEAR(back->color.a, 1.0f, 0.001f);
}

TEST_F(CardTest, ASpawnedEffectStandsOnTheCanvasForTwoSeconds) {
    Built b = setUp(CardType::food);
    Prefab effect("Spark", [] { return std::make_unique<SceneObject>(); });
    b.card->SpawnEffect(effect, 1.5f, -2.0f);
    // The effect hangs on the canvas and not under the card, and is found there by its prefab's
    // name.
    SceneObject* spark = canvas->findChild("Spark");
    ASSERT_NE(spark, nullptr);
    // Taken while the object exists, since the pointer above must not be used once the two seconds
    // are over.
    Ref<SceneObject> ref = spark->ref();
    EXPECT_NEAR(spark->position().x, 1.5f, 0.001f);
    EXPECT_NEAR(spark->position().y, -2.0f, 0.001f);
    host.stepSeconds(engine, 1.9);
    EXPECT_TRUE(ref);
    host.stepSeconds(engine, 0.2);
    EXPECT_FALSE(ref);
}

// ---- sequences that call into the hero and the controller ----

struct TrapCase {
    const char* name;
    HeroType hero;
    bool byPlayer;
    int lifeAfter;
    bool stays;
};

// What keeps a trap is its remaining points. The knight's single hidden point is spent and the
// trap goes; the assassin's two leave one, so it stays. Turned up by a spell, it spends nothing
// and does no harm.
class DamageTrap : public CardTest, public ::testing::WithParamInterface<TrapCase> {};

TEST_P(DamageTrap, GoesOffOnlyWhenThePlayerOpensIt) {
    const TrapCase& k = GetParam();
    hero->heroType = k.hero;
    Built trap = setUp(CardType::trapDamage);
    Ref<Card> card(trap.card);
    // Counted before Reveal, because opening the trap takes a marker away.
    const std::size_t points = card->allPoints.size();
    card->Reveal(k.byPlayer);
    // Long enough for the turn, the damage and, where the trap is used up, its removal.
    host.stepSeconds(engine, 2.0);
    EXPECT_EQ(hero->curLife, k.lifeAfter);
    ASSERT_EQ(bool(card), k.stays);
    if (k.stays) {
        EXPECT_TRUE(card->isShow);
        EXPECT_EQ(card->value, 1);
        EXPECT_EQ(card->allPoints.size(), points - (k.byPlayer ? 1 : 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Card, DamageTrap,
                         ::testing::Values(TrapCase{"TurnedUpBySpell", HeroType::knight, false, 10, true},
                                           TrapCase{"OpenedByTheKnight", HeroType::knight, true, 9, false},
                                           TrapCase{"OpenedByTheAssassin", HeroType::assassin, true, 9,
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The false would keep a damage trap quiet, but this ability goes off all the same. The hero loses
// the enemy's attack of 3, from 10 to 7, and not its value of 4.
TEST_F(CardTest, AnEnemyThatHurtsOnShowHurtsWhoeverTurnsItUp) {
    Built b = setUp(CardType::enemy, [](Card& c) {
        enemyTables(c, [](int) { return EnemyType::damageOnShow; });
        c.SetSavedValues(4, 3);
    });
    b.card->Reveal(false);
    host.stepSeconds(engine, 0.5);
    EXPECT_EQ(hero->curLife, 7);
}

TEST_F(CardTest, AHandCardUnderThePointerRisesAndShowsItsDescription) {
    // The text shown is the translation of the card's description key, so the key must be one of
    // those the test language knows.
    Text& line = canvas->addChild("Information")->addComponent<Text>();
    services->information = &line;
    Built b = setUp(CardType::food, [this](Card& c) {
        c.inHand = c.isShow = true;
        c.services = services;
        c.description = "Localization.desc_enemy";
    });
    b.card->EnterCard();
    host.stepSeconds(engine, 0.12);
    EXPECT_EQ(line.text, "It bites");
    EXPECT_NEAR(b.card->child->localPosition.y, 15.0f, 0.001f);
    EXPECT_FALSE(b.card->animator->enabled()) << "a hand card lifts instead of animating";
    // Leaving must undo all that entering did: the line is cleared, the controller lets go of the
    // card and the face sinks back.
    b.card->ExitCard();
    host.stepSeconds(engine, 0.12);
    EXPECT_EQ(line.text, "");
    EXPECT_FALSE(controller->tempCard);
    EXPECT_NEAR(b.card->child->localPosition.y, 0.0f, 0.001f);
}

TEST_F(CardTest, KilledFoesPayTheirCrystalsWhenTheirFadeEnds) {
    Built boss =
        setUp(CardType::boss, [](Card& c) { enemyTables(c, [](int) { return EnemyType::bossFlower; }); });
    Built enemy = setUp(CardType::enemy, [](Card& c) {
        enemyTables(c, [](int) { return EnemyType::none; });
        c.SetSavedValues(1, 1);
    });
    Built alarm = setUp(CardType::trapAlarm, [](Card& c) { c.value = 1; });
    // A hit of 100 is above anything the tables can roll, the highest value being 39, so all three
    // die at the same moment and their fades end together.
    for (Built* b : {&boss, &enemy, &alarm})
        b->card->TakeHit(100);
    host.stepSeconds(engine, 1.25);
    // The kill alone pays nothing. The 11 is the sum for boss, enemy and alarm trap together, so a
    // change in any one reward shows up here.
    EXPECT_EQ(saved(keys::Crystal), 0);
    host.stepSeconds(engine, 0.1);
    EXPECT_EQ(saved(keys::Crystal), 11);
}

// The list is compared as a whole, so an extra, missing or reordered achievement fails the test.
// The hit of 1000 kills at once, which makes all reports come from a single kill.
TEST_F(CardTest, ABossKillReportsItsAchievementsInOrder) {
    auto held = std::make_unique<SceneObject>("Achievements");
    held->setActive(false);
    SteamAchivements& achievements = held->addComponent<SteamAchivements>();
    SceneObject* relicBar = held->addChild("Relics");
    relicBar->addChild("OnlyRelic");
    engine.spawn(std::move(held));
    services->achivements = &achievements;
    controller->dungeon = dungeon;
    controller->hero = hero;
    controller->curMovesBossRound = 4;
    hero->allRelics = relicBar;
    // The kill itself is counted before the check, bringing the total to 666, and Extermination is
    // then reported.
    save(keys::AchiveKilledEnemy, 665);
    // With this saved as 1, the expected list holds no entry for healing, although the ones for
    // skill, spells and armor are there.
    save(keys::AchiveWithoutHeal, 1);
    Built boss = setUp(CardType::boss, [this](Card& c) {
        enemyTables(c, [](int) { return EnemyType::bossGhost; });
        c.services = services;
    });
    boss.card->TakeHit(1000);
    EXPECT_EQ(controller->curMovesBossRound, 3) << "a hit on the ghost counts down its round";
    EXPECT_EQ(saved(keys::TrovKilledEnemy), 1);
    EXPECT_EQ(
        readAchievements(folder.path()),
        (std::vector<std::string>{"without_relics", "Extermination", "boss_ghost", "boss_without_damage",
                                  "without_skill", "without_spells", "without_armor"}));
}

// Two hits of 1 on a value of 2: the first leaves the enemy alive and the second kills it. The
// hero's life drops from 10 to 9 through the death ability, and first_blood is the only
// achievement.
TEST_F(CardTest, AnEnemyKillReportsTheFirstBloodAndHurtsWhenItDiesSpitefully) {
    auto held = std::make_unique<SceneObject>("Achievements");
    held->setActive(false);
    SteamAchivements& achievements = held->addComponent<SteamAchivements>();
    engine.spawn(std::move(held));
    services->achivements = &achievements;
    controller->dungeon = dungeon;
    controller->hero = hero;
    Built enemy = setUp(CardType::enemy, [this](Card& c) {
        enemyTables(c, [](int) { return EnemyType::damageAfterDeath; });
        c.SetSavedValues(2, 1);
        c.services = services;
    });
    // Set after the set-up, so the card is rolled as a board enemy and only then treated as one in
    // the hand.
    enemy.card->inHand = true; // a charmed enemy: its hits count as played cards
    enemy.card->TakeHit(1);
    EXPECT_EQ(saved(keys::TrovPlayedCard), 1);
    enemy.card->TakeHit(1);
    EXPECT_EQ(saved(keys::TrovPlayedCard), 2);
    EXPECT_EQ(hero->curLife, 9);
    EXPECT_EQ(readAchievements(folder.path()), (std::vector<std::string>{"first_blood"}));
}

} // namespace
} // namespace mk
