#pragma once
// A tap on a face-up board card: a bare-handed bite or strike on an enemy or the boss inside the tap
// window, a trap set off by hand, the key's and the exit's messages, walking through the open exit,
// and any other card taken (into the hand, as a reward, or bought).
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/level/LevelConcern.h"

namespace mk {

class Card;
class FloorExit;
class CardTaking;

class BoardTaps : public LevelConcern {
  public:
    // Uses of the controller: the tap window, the pointer, the enemy turn, the boss's hit count.

    Ref<FloorExit> floorExit;
    Ref<CardTaking> taking;

    // Acts one frame after the release that tapped the card.
    Routine UseBoardCard(Ref<Card> card);

  private:
    Routine BiteEnemy(Ref<Card> enemy);
    Routine BiteBoss(Ref<Card> boss);
    void SetOffDamageTrap(Card& trap);
    void SetOffAlarm(Card& alarm);
    void StrikeSplash(Card& foe); // the blood, its effect at the pointer, and a counterstrike's 1 damage
};

} // namespace mk
