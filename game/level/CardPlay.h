#pragma once
// Playing a card onto the hero: a tapped hand card applied by its kind, the settling of a card dragged
// onto another once its routine has run, the removal of a used card, and the run's played-card count
// on which eight relics act every N cards.
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/level/LevelConcern.h"

namespace mk {

class Card;
class HeroFlights;

class CardPlay : public LevelConcern {
  public:
    // Uses of the controller: the dragged card, its start place, the relic periods.

    Ref<HeroFlights> flights;

    // Applies a tapped hand card to the hero by its CardType; refusals go to the information line.
    void PlayCardOnHero(Ref<Card> card);
    // Ends the routine of a card dragged onto another: it spends a point, then is consumed or returns.
    void SettleDraggedCard();
    // Removes a used card and gives play back.
    Routine ConsumeCard(Ref<Card> card);
    // Counts a played card and fires the every-N relic rules; offered cards do not count.
    void OnCardPlayed(Ref<Card> card);
    // The boss floor's second wave once the boss stands alone on the board.
    Routine AfterMoveCheck();

  private:
    void StartConsume(Ref<Card> card);
    bool Every(int period) const; // the run's count is a positive multiple of the period
};

} // namespace mk
