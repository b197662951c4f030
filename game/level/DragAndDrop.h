#pragma once
// The play controller's frame loop: once a frame it looks at what lies under the pointer and picks a
// card up, drags it keeping the offset it was picked with, drops it on what lies beneath, taps it,
// opens a face-down card or discards a hand card. The effects are handed over to the other concerns.
#include "engine/scene/Ref.h"
#include "game/level/LevelConcern.h"

namespace mk {

class Card;
class SceneObject;
class CardPlay;
class BoardAttacks;

class DragAndDrop : public LevelConcern {
  public:
    // Uses of the controller: the pointer, the raycast results and the dragged card.

    Ref<CardPlay> cardPlay;
    Ref<BoardAttacks> attacks;

    // One frame of the loop; the controller runs it while play is free.
    void Frame();
    // Starts a drag of the controller's tempCard.
    void BeginDrag();

  private:
    void Press(Card& card);
    void Drop();
    void DropBoardCard(Card& dragged);
    void DropHandCard(Card& dragged);
    // A spell dropped on a face-up foe on the board starts by its kind; false when it went back instead.
    bool StartTargetedSpell(const Card& spell, const Card& foe);
    // The moving object slides onto the target, a little in front of it (0.1 s).
    void Glide(SceneObject& moving, const SceneObject& target);
    void DiscardDraggedCard();
    void OpenFaceDownCard(Card& card);
    Card* CardAt(std::size_t index) const; // the card of a "Card" object among the raycast results
};

} // namespace mk
