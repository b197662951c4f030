#pragma once
// Card values applied to the hero: a small copy of a used card's picture flies to the hero's matching
// icon, and only on its arrival does the value land, with its sound. Also the relic bar's rebuild after
// a relic card was taken.
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/level/CardEnums.h"
#include "game/level/LevelConcern.h"

namespace mk {

class Card;
class SceneObject;

class HeroFlights : public LevelConcern {
  public:
    // Uses of the controller: the triple-result test.

    // Started and not waited for: the copy's arrival, 0.5 s and a frame later, applies the value.
    Routine FlyToHeroSequence(Ref<Card> card, Ref<SceneObject> icon);
    // The value of a card that reached the hero, by its kind; deletes the flying copy.
    void ApplyCardValue(CardType type, int value, Ref<SceneObject> copy);
    // Discards the taken relic card and rebuilds the relic bar from the save store.
    Routine RelicTakenSequence(Ref<Card> card);

    int flightsUnderWay() const { return flying; }

  private:
    bool Triple() const; // the triple-result relic fires now
    int flying = 0;      // copies still on their way
};

} // namespace mk
