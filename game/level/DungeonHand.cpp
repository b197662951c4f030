// The hand of a floor: a new run's starting hand, the hand carried over from the last floor, and
// the hand's deal.
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/PictureCatalog.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include <string>

namespace mk {
namespace {

// The picture of that name in a picture folder; empty when the pictures do not hold it, so that the
// card keeps the picture its set-up chooses.
std::string pictureIn(const std::string& folder, const std::string& name) {
    // Searching only at position 0 makes this a test for a leading folder: "Weapon/axe" stays as
    // it is, while "axe" becomes "Weapon/axe".
    const std::string path = name.rfind(folder, 0) == 0 ? name : folder + name;
    const PictureCatalog& catalog = PictureCatalog::shared();
    if (catalog.contains(path)) return path;
    logWarning("no picture \"" + path + "\" for a restored hand card: it keeps the picture it rolls");
    return {};
}

// The template points at a member of DungeonBehaviour, so an entry must not outlive that object.
struct HandEntry {
    const Prefab* cardTemplate;
    int right, left;
};

} // namespace

// The card is built outside the scene, filled in, and only then spawned, because waking it first
// would run its set-up without these values. If no card can be built, nothing is counted and the
// next card takes the slot.
Ref<Card> DungeonBehaviour::AddHandCard(const Prefab& cardTemplate, int right, int left,
                                        const std::string& pictureName) {
    auto [tree, card] = buildCard(cardTemplate, "that hand card is left out");
    if (!card) return {};
    // What the card must know before it wakes and sets itself up.
    card->isShow = true;
    card->inHand = true;
    // Only weapons and enemies take a stored picture; for any other kind the name is ignored.
    if (!pictureName.empty()) {
        if (card->cardType == CardType::weapon)
            card->savedSprite = pictureIn("Weapon/", pictureName);
        else if (card->cardType == CardType::enemy)
            card->savedSprite = pictureIn("Enemies/", pictureName);
    }
    card->SetSavedValues(right, left);

    if (!hand) logWarning("the level has no hand: the hand card is laid at the scene's root");
    // Ownership of the tree passes to the engine here. The card pointer taken from it is still
    // used below, since only the ownership moves and not the object.
    SceneObject* made = Engine::current().spawn(std::move(tree), hand.get());
    made->setActive(true);
    made->localScale = {1, 1, 1};
    // A missing slot only costs the card its place: it is still counted and listed.
    const std::size_t slot = std::size_t(nextHandSlot);
    if (slot < handCards.size() && handCards[slot]) {
        made->setPosition(handCards[slot]->position());
        made->setRotation(handCards[slot]->rotation());
    } else {
        logWarning("no hand slot " + std::to_string(slot) + ": the card stays at the hand's origin");
    }
    made->setAsLastSibling();

    // From here on the card counts. Raising the slot and appending to the list in the same call
    // keeps allHandCards in slot order.
    ++nextHandSlot;
    if (services && services->rules) services->rules->HandCardAdded();
    allHandCards.push_back(card);
    return card;
}

void DungeonBehaviour::AddStartingHand() {
    if (!mainHero) {
        logWarning("the level has no hero: the run starts with an empty hand");
        return;
    }
    std::vector<HandEntry> entries;
    switch (mainHero->heroType) {
    case HeroType::knight:
        // List order is slot order: from an empty hand, the knight's weapons lie in slots 0 and 2,
        // the food in 1 and the armor in 3 and 4.
        entries = {{&card_weapon, 0, 3},
                   {&card_food, 5, -1},
                   {&card_weapon, 1, 2},
                   {&card_armor, 0, -1},
                   {&card_armor, 2, -1}};
        break;
    case HeroType::vampire:
        // Spell number 3 is the sacrifice.
        entries = {{&card_weapon, 0, 3},
                   {&card_weapon, 1, 2},
                   {&card_armor, 3, -1},
                   {&card_spell, 3, -1},
                   {&card_spell, 3, -1}};
        break;
    default:
        break; // the other heroes begin with nothing in hand
    }
    for (const HandEntry& entry : entries)
        AddHandCard(*entry.cardTemplate, entry.right, entry.left, {});
}

// The number comes straight from the save, so an unknown value ends in the default, just like the
// kinds not listed here.
const Prefab* DungeonBehaviour::StoredHandTemplate(int type) const {
    switch (CardType(type)) {
    case CardType::food:
        return &card_food;
    case CardType::enemy:
        return &card_enemy;
    case CardType::gold:
        return &card_gold;
    case CardType::maxLife:
        return &card_maxLife;
    case CardType::life:
        return &card_life;
    case CardType::mana:
        return &card_mana;
    case CardType::weapon:
        return &card_weapon;
    case CardType::spell:
        return &card_spell;
    case CardType::armor:
        return &card_armor;
    default:
        return nullptr;
    }
}

void DungeonBehaviour::RestoreStoredHand() {
    const SaveStore& store = SaveStore::shared();
    const int count = readSavedInt(keys::CountHandCards);
    for (int k = 0; k < count; ++k) {
        // Slots are counted, not entries, since a skipped entry uses none: if entry 1 is skipped,
        // entry 2 goes to slot 1. With 5 slots and 7 usable entries, entries 5 and 6 are dropped.
        if (std::size_t(nextHandSlot) >= handCards.size()) {
            logWarning("the hand is full: stored hand entries from " + std::to_string(k) +
                       " on are left out");
            break;
        }
        const int type = readSavedInt(keys::handCardType(k));
        const Prefab* cardTemplate = StoredHandTemplate(type);
        if (!cardTemplate) {
            logWarning("stored hand entry " + std::to_string(k) + " has card type " + std::to_string(type) +
                       ", which no hand holds: it is skipped");
            continue;
        }
        AddHandCard(*cardTemplate, readSavedInt(keys::handCardValueRight(k)),
                    readSavedInt(keys::handCardValueLeft(k)), store.readString(keys::handCardSprite(k), ""));
    }
}

// Unlike DealBoard, this leaves the scale alone, because hand cards enter at full size, and it
// does not end the build.
Routine DungeonBehaviour::DealHand() {
    const float step = TimeMove() * 0.25f;
    for (std::size_t i = 0; i < allHandCards.size(); ++i) {
        const Ref<Card> card = allHandCards[i];
        // The card may have gone during an earlier wait.
        if (!StillExists(card)) continue;
        card->BobUp();
        co_await Wait(step);
    }
}

} // namespace mk
