/*
 * Carries a tapped card out of the board or the offers and into the hand, the relic bar or the
 * hero's hands. CollectCard picks the route from the card's reward and gold flags, and once its
 * guard is passed it ends by starting the after-move check. The hand routes recount the hand, test
 * the limit, place the card and then save, in that order. Relics skip the hand limit. The
 * controller's hand count and the dungeon's card lists are shared state that has to change
 * together.
 */
#include "game/level/CardTaking.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "game/level/Card.h"
#include "game/level/CardAnimator.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/FloorExit.h"
#include "game/level/LevelServices.h"
#include "game/level/LevelText.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/level/RelicSlots.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include <algorithm>

namespace mk {
namespace {

bool goesToTheHero(CardType type) {
    return type == CardType::food || type == CardType::gold || type == CardType::life ||
           type == CardType::mana;
}

void stopAnimator(Card& card) {
    if (card.animator) card.animator->setEnabled(false);
}

} // namespace

void CardTaking::CollectCard(Ref<Card> card) {
    // The private helpers use play and services without testing them, so this guard and the one in
    // TakeCard protect them too.
    if (!card || !play || !services) return;
    if (!card->isReward) {
        TakeCard(card);
    } else if (card->isForGold) {
        // Buying does not lead to the next floor, so the remaining offers stay open after a
        // purchase.
        Buy(*card);
    } else if (goesToTheHero(card->cardType)) {
        // A free food, gold, life or mana reward goes to the hero and never into the hand.
        play->PlayCardOnHero(card);
        services->BlockPlay();
        NextFloor();
    } else {
        TakeCard(card);
    }
    play->startRoutine(play->AfterMoveCheck());
}

void CardTaking::TakeCard(Ref<Card> card) {
    if (!card || !play || !services) return;
    // Cards also leave the hand through DungeonBehaviour::RemoveCard, which does not touch
    // curHandMax, so the count is taken anew before the limit is tested.
    RecountHand();
    DungeonBehaviour* dungeon = play->dungeon.get();
    MainHero* hero = play->hero.get();

    if (card->cardType == CardType::item) {
        // No hand limit: the relic goes to the relic bar.
        stopAnimator(*card);
        if (dungeon) eraseCard(dungeon->allDeckCards, card.get());
        storeRelic(card->value);
        if (hero) play->startRoutine(play->FlyToHeroSequence(card, hero->allRelics));
        play->startRoutine(play->RelicTakenSequence(card));
        if (card->isReward) NextFloor();
        return;
    }
    if (HandIsFull()) {
        Refuse("Localization.info_noPlace");
        return;
    }
    PutIntoHand(*card);
    play->SaveHandCards();
    if (card->isReward) {
        services->BlockPlay();
        NextFloor();
    }
}

void CardTaking::Buy(Card& card) {
    // Gold is asked about before the hand: with neither, the message is the gold's.
    if (readSavedInt(keys::Gold) < card.goldPurchase) {
        Refuse("Localization.info_noGold");
        return;
    }
    DungeonBehaviour* dungeon = play->dungeon.get();
    if (card.cardType == CardType::item) {
        MainHero* hero = play->hero.get();
        if (hero && hero->allRelics) {
            const Vec3 bar = hero->allRelics->position();
            play->startRoutine(play->Move(card.object().ref(), bar, card.object().rotation()));
        }
        stopAnimator(card);
        card.isReward = card.isForGold = false;
        card.inHand = true;
        if (dungeon) eraseCard(dungeon->allDeckCards, &card);
        storeRelic(card.value);
        Pay(card);
        play->startRoutine(play->RelicTakenSequence(&card));
        return;
    }
    RecountHand();
    if (HandIsFull()) {
        Refuse("Localization.info_noPlace");
        return;
    }
    // The flags are cleared only after both refusals are passed: a refused card is still for sale,
    // and the next tap on it comes back to Buy.
    card.isReward = card.isForGold = false;
    PutIntoHand(card);
    play->SaveHandCards();
    Pay(card);
}

void CardTaking::PutIntoHand(Card& card) {
    MoveByFinger& c = *play;
    DungeonBehaviour* dungeon = c.dungeon.get();
    // The count before the card is added is also the index of its slot: with three cards in the
    // hand it goes to slot 3, the fourth.
    const std::size_t slot = std::size_t(c.curHandMax);
    if (dungeon && slot < dungeon->handCards.size() && dungeon->handCards[slot]) {
        const SceneObject& place = *dungeon->handCards[slot];
        c.startRoutine(c.Move(card.object().ref(), place.position(), place.rotation()));
    } else {
        // A missing slot costs only the flight; the card still joins the hand below.
        logWarning("card taking: no hand slot " + std::to_string(slot) + "; the card stays where it lies");
    }
    card.inHand = true;
    stopAnimator(card);
    services->PlaySound(&LevelClips::addToHandSnd);
    c.curHandMax += 1;
    if (!dungeon) return;
    dungeon->allHandCards.push_back(&card);
    eraseCard(dungeon->allDeckCards, &card);
    if (dungeon->hand) card.object().setParent(dungeon->hand.get(), true);
}

// The gold is deducted before the offers refresh their price colours, so the refresh runs on the
// new balance. The paid card leaves the offers last.
void CardTaking::Pay(Card& card) {
    if (MainHero* hero = play->hero.get()) hero->AddGold(-card.goldPurchase);
    DungeonBehaviour* dungeon = play->dungeon.get();
    if (dungeon)
        for (const Ref<Card>& offered : dungeon->allResultCards)
            if (offered) offered->RefreshPriceColour();
    if (card.goldObj) card.goldObj->setActive(false);
    if (dungeon) eraseCard(dungeon->allResultCards, &card);
}

// Full at the limit itself, and still full if the hand ever holds more.
bool CardTaking::HandIsFull() const {
    return play->curHandMax >= play->maxHandCard;
}

void CardTaking::RecountHand() {
    if (play->dungeon) play->curHandMax = int(play->dungeon->allHandCards.size());
}

void CardTaking::Refuse(const char* key) {
    play->ShowInformation(true, levelText(key));
}

void CardTaking::NextFloor() {
    if (floorExit) floorExit->MoveToNextLevel();
}

} // namespace mk
