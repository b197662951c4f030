/*
 * Pins the texts of the save keys and shows that a bool and an int stored under the same text do
 * not disturb each other.
 */
#include "engine/store/SaveStore.h"
#include "engine/store/StoreTestSupport.h"
#include "game/support/SaveKeys.h"
#include <gtest/gtest.h>

namespace mk {
namespace {

// The texts are spelled out because values are stored under them. The separator differs:
// relicCountPlayCard joins word and number directly, the others put an underscore between.
TEST(SaveKeys, ComposedKeysAreTheWordAndTheNumber) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {keys::relicSlot(0), "Relic_0"},
        {keys::relicSlot(12), "Relic_12"},
        {keys::relicCountPlayCard(0), "RelicCountPlayCard0"},
        {keys::relicCountPlayCard(keys::RelicCounterCount - 1), "RelicCountPlayCard99"},
        {keys::handCardType(3), "CountHandCardsType_3"},
        {keys::handCardValueRight(10), "CountHandCardsValueRight_10"},
        {keys::handCardValueLeft(7), "CountHandCardsValueLeft_7"},
        {keys::handCardSprite(0), "CountHandCardsSprite_0"},
    };
    for (const auto& [composed, expected] : cases)
        EXPECT_EQ(composed, expected);
}

// The "ever had" flag and the current status share a text but live in different key spaces.
TEST(SaveKeys, EverAndCurrentStatusKeysStayApartInTheStore) {
    // Declared before the store, so the folder is removed only after the store is gone.
    test::TempFolder folder;
    SaveStore store;
    store.start(test::storeConfigIn(folder.path()));
    const std::vector<std::pair<std::string_view, std::string_view>> pairs = {
        {keys::EverFear, keys::IsFear},         {keys::EverBlindness, keys::IsBlindness},
        {keys::EverWeakness, keys::IsWeakness}, {keys::EverCurse, keys::IsCurse},
        {keys::EverSilence, keys::IsSilence},
    };
    for (const auto& [ever, current] : pairs) {
        EXPECT_EQ(ever, current);
        // The int is written second, so in a shared key space it would replace the flag. The
        // fallbacks, false and 5, differ from the written values, so a lost entry fails too.
        store.writeBool(ever, true);
        store.writeInt(current, 0);
        EXPECT_TRUE(store.readBool(ever, false));
        EXPECT_EQ(store.readInt(current, 5), 0);
    }
}

} // namespace
} // namespace mk
