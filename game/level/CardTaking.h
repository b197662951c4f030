#pragma once
// Taking a card: a face-up board card tapped into the hand (up to the hand limit), a free reward (its
// value to the hero, or the card into the hand, then on to the next floor), a shop card bought for
// gold, and a relic card taken or bought, which becomes a carried relic in the relic bar.
#include "engine/scene/Ref.h"
#include "game/level/LevelConcern.h"

namespace mk {

class Card;
class FloorExit;

class CardTaking : public LevelConcern {
  public:
    // Uses of the controller: the hand limit and count, the card moves, the flights, the stored hand.

    Ref<FloorExit> floorExit;

    // A tapped card that is no foe, trap, key or exit, or the charmed enemy: taken, used or bought.
    void CollectCard(Ref<Card> card);
    // Into the hand (refused when it is full), or a relic card into the relic bar.
    void TakeCard(Ref<Card> card);

  private:
    void Buy(Card& card);
    // The card goes to the next free hand slot and is part of the hand from now on.
    void PutIntoHand(Card& card);
    void Pay(Card& card);
    bool HandIsFull() const;
    void RecountHand();
    void Refuse(const char* key);
    void NextFloor();
};

} // namespace mk
