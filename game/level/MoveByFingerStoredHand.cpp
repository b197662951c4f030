// The stored hand: the hand written to the save store so that the next floor's level rebuilds it.
#include "engine/platform/Log.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Image.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/MoveByFinger.h"
#include "game/support/SaveKeys.h"
#include <string>

namespace mk {
namespace {

// The name of the card's picture within its kind's picture folder, which the restore puts back in front.
std::string pictureName(const Card& card, const std::string& folder) {
    const std::string picture = card.mainImage ? card.mainImage->picture : std::string{};
    return picture.rfind(folder, 0) == 0 ? picture.substr(folder.size()) : picture;
}

} // namespace

void MoveByFinger::SaveHandCards() {
    if (!dungeon) return;
    SaveStore& store = SaveStore::shared();
    // Entries are written for the live cards of a kind the hand can hold, numbered without gaps, so
    // the restore never reads a stale entry for a card that is not there.
    int k = 0;
    for (const Ref<Card>& card : dungeon->allHandCards) {
        if (!card) continue;
        const int points = int(card->allPoints.size());
        int right = 0;
        switch (card->cardType) {
        case CardType::food:
        case CardType::enemy:
        case CardType::gold:
        case CardType::maxLife:
        case CardType::life:
        case CardType::mana:
            right = card->value;
            break;
        case CardType::weapon:
        case CardType::spell:
        case CardType::armor:
            right = card->rndCount;
            break;
        default:
            logWarning("stored hand: a hand card of kind " + std::to_string(int(card->cardType)) +
                       " cannot be carried to the next floor; it is left out");
            continue;
        }
        store.writeInt(keys::handCardType(k), int(card->cardType));
        store.writeInt(keys::handCardValueRight(k), right);
        if (card->cardType == CardType::enemy) {
            store.writeInt(keys::handCardValueLeft(k), card->valueAttack);
            store.writeString(keys::handCardSprite(k), pictureName(*card, "Enemies/"));
        } else if (card->cardType == CardType::weapon) {
            store.writeInt(keys::handCardValueLeft(k), points);
            store.writeString(keys::handCardSprite(k), pictureName(*card, "Weapon/"));
        } else if (card->cardType == CardType::spell) {
            store.writeInt(keys::handCardValueLeft(k), points);
        }
        ++k;
    }
    store.writeInt(keys::CountHandCards, k);
}

} // namespace mk
