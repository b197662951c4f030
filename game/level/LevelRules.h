#pragma once
// What the level's cards, hero and board ask of the play controller. The controller implements it;
// the others reach it through the level services, so none of them includes the controller.
#include "engine/scene/Ref.h"

namespace mk {

class Card;

class LevelRules {
  public:
    virtual ~LevelRules() = default;
    // A face-down board card turns face-up; an enemy turn follows.
    virtual void OpenCard(Ref<Card> card, bool byPlayer) = 0;
    // Counts the face-up enemies and sets the power-up enemies' attack to it.
    virtual void RecountShownEnemies(Ref<Card> card) = 0;
    virtual void ShowResults(bool win) = 0;
    // Counts a played card and fires the every-N relic rules.
    virtual void OnCardPlayed(Ref<Card> card) = 0;
    // Shows the saved vampire's bite strength beside his skill.
    virtual void ShowVampireBiteCount() = 0;
    // Stores the hand for the next floor.
    virtual void SaveHandCards() = 0;
    // A hit on the ghost boss: one hit fewer before it attacks again.
    virtual void GhostBossHit() = 0;
    // A card went into the hand: the next free hand slot moves on.
    virtual void HandCardAdded() = 0;
    // The card under the pointer (none when it leaves); refused, answering false, while a card is
    // being dragged.
    virtual bool HoverCard(Ref<Card> card) = 0;
};

} // namespace mk
