/*
 * Turns the reward table's entry and the hero's stats into one offer and lays its cards out over
 * several frames. The routine switches the result grid on, spawns the cards into it, gives it a
 * frame to place them and switches it off again. Only then are borders copied from the cards'
 * positions and the skip button shown. Cards on offer collect in the level's allResultCards, while
 * offeredRelics keeps relic draws from repeating.
 */
#include "game/level/RewardChoice.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/GridLayout.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/MainHero.h"
#include "game/level/RelicSlots.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include <algorithm>

namespace mk {
namespace {

constexpr int kChoiceColumns = 3;
constexpr int kRestorationColumns = 4;
// One row holds the whole shop: 3 goods, 3 spells and 1 relic.
constexpr int kShopColumns = 7;
constexpr int kShopGoods = 3;  // weapon, armor or food cards in the shop
constexpr int kShopSpells = 3; // spell cards in the shop
constexpr int kRelicChoice = 3;

// Both ends can come up, so a draw of an index must end at size - 1.
int draw(int lowest, int highest) {
    return Random::shared().rangeInclusive(lowest, highest);
}

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

void RewardChoice::ShowRewardChoice() {
    startRoutine(ShowRewardChoiceSequence());
}

RewardOffer RewardChoice::OfferFor(ResultType entry, const MainHero& h) {
    switch (entry) {
    case ResultType::none: {
        // Whole-number halves: 5 of 11 is at half, 6 of 11 is not.
        const bool worn =
            h.curLife <= h.maxLife / 2 || h.curHungry <= h.maxHungry / 2 || h.curMana <= h.maxMana / 2;
        return worn ? RewardOffer::restoration : RewardOffer::cards;
    }
    case ResultType::lifeOrHungry: {
        // One missing point is enough: a hero at 10 of 11 life gets restoration here, while `none`
        // would still give cards if the other stats are above half.
        const bool lacking = h.curLife < h.maxLife || h.curHungry < h.maxHungry || h.curMana < h.maxMana;
        return lacking ? RewardOffer::restoration : RewardOffer::cards;
    }
    case ResultType::relics:
        return RewardOffer::relics;
    case ResultType::cards:
        return RewardOffer::cards;
    case ResultType::shop:
        return RewardOffer::shop;
    }
    // Reached only when entry holds a number outside the enumerators.
    return RewardOffer::cards;
}

ResultType RewardChoice::EntryForFloorLeft() const {
    // A saved level of 4 reads entry 3; a level of 0 gives -1, which ends in the warning and
    // cards.
    const int floorLeft = readSavedInt(keys::Level) - 1;
    const std::vector<ResultType>& table = dungeon->resultTypeFloor;
    if (floorLeft >= 0 && std::size_t(floorLeft) < table.size()) return table[std::size_t(floorLeft)];
    logWarning("reward table: no entry for floor " + std::to_string(floorLeft) + "; the floor offers cards");
    return ResultType::cards;
}

Routine RewardChoice::ShowRewardChoiceSequence() {
    if (!dungeon) {
        logWarning("reward choice: no level to lay the offer out in");
        co_return;
    }
    if (dungeon->result) dungeon->result->setEnabled(true);
    SetColumns(kChoiceColumns);
    co_await NextFrame();

    const ResultType entry = EntryForFloorLeft();
    // Without a hero the entry is not consulted, so even a relic or shop floor offers cards.
    const RewardOffer offer = hero ? OfferFor(entry, *hero) : RewardOffer::cards;
    switch (offer) {
    case RewardOffer::restoration:
        OfferRestoration();
        break;
    case RewardOffer::cards:
        OfferCards();
        break;
    case RewardOffer::relics:
        OfferRelics();
        break;
    case RewardOffer::shop:
        // The wider row is set before any card is spawned, replacing the three columns set above.
        SetColumns(kShopColumns);
        OpenShop();
        break;
    }
    // The grid is still enabled and needs this frame to place the new cards; switched off at once,
    // it could leave them unarranged.
    co_await NextFrame();

    // From here on the offered cards stay where the grid put them and can be picked up.
    if (dungeon && dungeon->result) dungeon->result->setEnabled(false);
    co_await NextFrame();

    // The level may have gone during the wait, and LayResultBorders reads dungeon without testing
    // it.
    if (!dungeon) co_return;
    LayResultBorders();
    if (dungeon->btnSkip) dungeon->btnSkip->setActive(true);
}

void RewardChoice::SetColumns(int columns) {
    if (dungeon && dungeon->result) dungeon->result->columns = columns;
}

void RewardChoice::ShowWindow(const Ref<SceneObject>& window) {
    if (window) window->setActive(true);
}

void RewardChoice::OfferRestoration() {
    ShowWindow(dungeon->resultChoice);
    SetColumns(kRestorationColumns);
    // Gold does not depend on the stats, so it is offered even when no stat card follows.
    AddResultCard(dungeon->card_gold, true, true);
    if (!hero) return;
    // These tests ask for any lack, not for half: a hero sent here by low life also gets a mana
    // card at 7 of 8 mana.
    if (hero->curLife < hero->maxLife) AddResultCard(dungeon->card_life, true, true);
    if (hero->curHungry < hero->maxHungry) AddResultCard(dungeon->card_food, true, true);
    if (hero->curMana < hero->maxMana) AddResultCard(dungeon->card_mana, true, true);
}

void RewardChoice::OfferCards() {
    ShowWindow(dungeon->resultChoice);
    AddResultCard(dungeon->card_weapon, true, false);
    AddResultCard(dungeon->card_armor, true, false);
    AddResultCard(dungeon->card_spell, true, false);
}

void RewardChoice::OfferRelics() {
    // DrawRelic skips what this list holds, so it starts empty and grows with each card, which
    // keeps the three relics different.
    offeredRelics.clear();
    ShowWindow(dungeon->resultChoice);
    for (int i = 0; i < kRelicChoice; ++i)
        AddResultCard(dungeon->card_relic, true, false);
}

void RewardChoice::OpenShop() {
    ShowWindow(dungeon->resultShop);
    for (int i = 0; i < kShopGoods; ++i) {
        // Each good is drawn on its own, so the same kind can come up three times.
        switch (draw(0, 2)) {
        case 0:
            AddResultCard(dungeon->card_weapon, false, false);
            break;
        case 1:
            AddResultCard(dungeon->card_armor, false, false);
            break;
        default:
            AddResultCard(dungeon->card_food, false, false);
            break;
        }
    }
    for (int i = 0; i < kShopSpells; ++i)
        AddResultCard(dungeon->card_spell, false, false);
    AddResultCard(dungeon->card_relic, false, false);
}

// Builds a card, marks it as an offer and spawns it under the result grid. The result is empty
// when the template yields no card or no relic is left to draw.
Ref<Card> RewardChoice::AddResultCard(const Prefab& cardTemplate, bool free, bool fullRestore) {
    auto [tree, card] = buildCard(cardTemplate, "that card is not offered");
    if (!card) return {};
    // What the card must know before it sets itself up on its first frame.
    card->isReward = true;
    card->isShow = true;
    card->isForGold = !free;
    card->isFullRestore = fullRestore;
    if (card->goldObj) card->goldObj->setActive(!free);

    SceneObject* parent = dungeon->result ? &dungeon->result->object() : nullptr;
    SceneObject* made = Engine::current().spawn(std::move(tree), parent);
    made->setActive(true);
    made->localScale = {1, 1, 1};
    card->RefreshPriceColour();

    if (card->cardType == CardType::item) {
        // The card has woken with one picture per relic; its set-up shows the drawn one.
        const int relic = DrawRelic(int(card->cardSprite.size()));
        // The card is already in the scene by now, so a failed draw has to destroy it.
        if (relic < 0) {
            logInfo("reward choice: every relic is carried or on offer; no relic card is laid out");
            Engine::current().destroy(made);
            return {};
        }
        offeredRelics.push_back(relic);
        card->value = relic;
    }
    // Only cards that stay on offer get here. Spells::PlaySpell takes a non-empty list to mean
    // that a reward choice is open.
    dungeon->allResultCards.push_back(card);
    return card;
}

// Draws again until an untaken relic comes up. With 3 relics, 0 carried and 2 on offer, it repeats
// until it draws 1.
int RewardChoice::DrawRelic(int relicCount) {
    const std::vector<int> carried = carriedRelics();
    auto taken = [&](int relic) { return contains(carried, relic) || contains(offeredRelics, relic); };
    bool anyLeft = false;
    for (int relic = 0; relic < relicCount && !anyLeft; ++relic)
        anyLeft = !taken(relic);
    // Without this exit the loop below would never end once every relic is taken; it also covers a
    // relicCount of 0, which has no range to draw from.
    if (!anyLeft) return -1;
    int relic = draw(0, relicCount - 1);
    while (taken(relic))
        relic = draw(0, relicCount - 1);
    return relic;
}

void RewardChoice::LayResultBorders() {
    if (!dungeon->result) return;
    if (dungeon->emptyBorders.empty()) {
        logWarning("reward choice: the level has no border pictures; the offered cards get no borders");
        return;
    }
    SceneObject* canvas = dungeon->canvas.get();
    const int last = int(dungeon->emptyBorders.size()) - 1;
    for (const auto& child : dungeon->result->object().children()) {
        // A relic card refused by AddResultCard may still be among the children while its
        // destruction is pending, and must get no border.
        if (!child->activeSelf() || child->isBeingDestroyed()) continue;
        const Prefab& picture = dungeon->emptyBorders[std::size_t(draw(0, last))];
        // The border's parent is the canvas, not the grid, so the list of children being walked
        // here does not grow.
        SceneObject* border =
            Engine::current().instantiate(picture, child->position(), child->rotation(), canvas);
        if (!border) continue;
        border->localScale = {1, 1, 1};
        border->setSiblingIndex(1);
        dungeon->allBorders.push_back(border->ref());
    }
}

} // namespace mk
