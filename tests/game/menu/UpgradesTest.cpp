// The upgrades window through the pointer: every upgrade's three levels at 10, 20 and 30 crystals,
// its maximum, the refusal when the crystals fall short, and the level texts of all eight.
#include "game/level/content/LevelContentRules.h"
#include "game/support/SaveKeys.h"
#include "tests/game/menu/MenuSceneFixture.h"

namespace mk::test {
namespace {

// Buys upgrades by clicking in the upgrades window and checks the price, its colour, the level
// texts, the store and the saved file after each purchase. Crystals and stored levels are written
// before loadMenu, then openUpgrades shows the window with one upgrade in the middle. Next and
// Prev move that choice, and buy acts on whichever upgrade stands there, so the order of the
// clicks decides what is bought.
class UpgradesTest : public MenuSceneTest {
  protected:
    void openUpgrades() {
        clickIn(menu->windowMenu, "Upgrades");
        ASSERT_TRUE(menu->windowUpdates->activeInHierarchy());
    }
    void buy() { click(menu->btnUpdate); }
    std::vector<std::string> levelTexts() const {
        std::vector<std::string> texts;
        for (const Ref<Text>& t : menu->allUpdateResult)
            texts.push_back(t->text);
        return texts;
    }
};

TEST_F(UpgradesTest, EachUpgradeTakesThreeLevelsAtRisingPricesThenShowsItsMaximum) {
    // Exactly enough for everything: eight upgrades at 10 + 20 + 30 = 60 crystals each make 480,
    // so the last purchase must leave 0.
    store().writeInt(keys::Crystal, 480);
    loadMenu();
    openUpgrades();
    ASSERT_EQ(menu->allUpdates.size(), kUpgradeKeys.size());
    EXPECT_EQ(levelTexts(), std::vector<std::string>(8, " ")) << "a fresh save holds no level";

    int crystals = 480;
    // Each round relies on the Next click that ends the one before it. The window starts at
    // upgrade 0, so the middle one must be j.
    for (std::size_t j = 0; j < kUpgradeKeys.size(); ++j) {
        SCOPED_TRACE(kUpgradeKeys[j]);
        EXPECT_EQ(menu->upgradeIndex, int(j));
        EXPECT_EQ(menu->descriptionUpdate->text,
                  "<b>" + localized(menu->allUpdateNames[j]) + " </b>\n" + localized(menu->allUpdateDesc[j]));
        const int prices[] = {10, 20, 30};
        for (int level = 0; level < 3; ++level) {
            ASSERT_TRUE(menu->btnUpdate->activeInHierarchy());
            EXPECT_EQ(menu->cellCrystalTxt->text, "x " + std::to_string(prices[level]));
            EXPECT_EQ(menu->cellCrystalTxt->color, menu->colorYes);
            buy();
            crystals -= prices[level];
            EXPECT_EQ(store().readInt(kUpgradeKeys[j], -1), level + 1);
            EXPECT_EQ(savedIntIn(savedFile(), keys::Crystal), crystals);
            EXPECT_EQ(menu->allUpdateResult[j]->text, "+" + std::to_string(level + 1));
            EXPECT_EQ(menu->crystal2Txt->text, std::to_string(crystals));
        }
        EXPECT_FALSE(menu->btnUpdate->activeInHierarchy());
        EXPECT_TRUE(menu->btnNoUpdate->activeInHierarchy());
        clickIn(menu->windowUpdates, "Next");
    }
    EXPECT_EQ(crystals, 0);
    EXPECT_EQ(levelTexts(), std::vector<std::string>(8, "+3"));
}

TEST_F(UpgradesTest, TooFewCrystalsAnswerWithTheRefusalAndBuyNothing) {
    // One save serves both outcomes: with 15 crystals, gold at level 1 costs 20 and is refused,
    // while food at level 0 costs 10 and can be bought.
    store().writeInt(keys::Crystal, 15);
    store().writeInt(keys::UpdateGold, 1);
    loadMenu();
    openUpgrades();
    clickIn(menu->windowUpdates, "Next");
    EXPECT_EQ(menu->cellCrystalTxt->text, "x 20");
    EXPECT_EQ(menu->cellCrystalTxt->color, menu->colorNo);
    host.clearSounds();
    buy();
    EXPECT_EQ(soundsNamed("notSnd"), 1);
    EXPECT_EQ(store().readInt(keys::Crystal, 0), 15);
    EXPECT_EQ(store().readInt(keys::UpdateGold, 0), 1);

    // Exactly the price buys, and the next price stands in the colour of what is left.
    clickIn(menu->windowUpdates, "Prev");
    EXPECT_EQ(menu->cellCrystalTxt->text, "x 10");
    buy();
    EXPECT_EQ(store().readInt(keys::UpdateFood, 0), 1);
    // 15 - 10 leaves 5, which is less than the next price of 20, so the price turns to the
    // refusing colour right after the purchase.
    EXPECT_EQ(store().readInt(keys::Crystal, 0), 5);
    EXPECT_EQ(menu->cellCrystalTxt->text, "x 20");
    EXPECT_EQ(menu->cellCrystalTxt->color, menu->colorNo);

    // Closing and opening again keeps the upgrade in the middle.
    clickIn(menu->windowUpdates, "Close");
    openUpgrades();
    EXPECT_EQ(menu->upgradeIndex, 0);
    clickIn(menu->windowUpdates, "Next");
    clickIn(menu->windowUpdates, "Close");
    openUpgrades();
    EXPECT_EQ(menu->upgradeIndex, 1);
}

TEST_F(UpgradesTest, AStoredLevelOutsideZeroToThreeIsHeldToTheNearerEnd) {
    // 100 crystals cover any single price, so a missing buy button can't come from a lack of
    // crystals. Food at -4 counts as level 0 and costs 10, while gold at 12 counts as level 3 and
    // is at its maximum.
    store().writeInt(keys::Crystal, 100);
    store().writeInt(keys::UpdateFood, -4);
    store().writeInt(keys::UpdateGold, 12);
    loadMenu();
    openUpgrades();
    EXPECT_EQ(menu->cellCrystalTxt->text, "x 10");
    EXPECT_TRUE(menu->btnUpdate->activeInHierarchy());
    EXPECT_EQ(menu->allUpdateResult[0]->text, " ");
    EXPECT_EQ(menu->allUpdateResult[1]->text, "+3");
    clickIn(menu->windowUpdates, "Next");
    EXPECT_FALSE(menu->btnUpdate->activeInHierarchy());
}

} // namespace
} // namespace mk::test
