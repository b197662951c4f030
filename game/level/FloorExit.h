#pragma once
// The end of a floor: walking through the open exit (the floor counted, the last enemy turn), the
// floor change under the veil (the board cleared, the reward choice laid out), and the move to the
// next floor, which loads the level scene again.
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/level/LevelConcern.h"

namespace mk {

class Card;

class FloorExit : public LevelConcern {
  public:
    // Uses of the controller: the veil, the leave-run button, the enemy turn, the flags.

    // The open exit tapped: "Level" and "AchiveLevel" rise, the face-up enemies strike once more,
    // then the floor change starts on its own.
    Routine WalkThroughExit(Ref<Card> exit);
    // The veil closes, the board goes, the reward choice is laid out, the veil opens again.
    Routine ClearFloorSequence();
    // Deletes every board, enemy, border and offered card of the floor; the hand stays.
    void ClearBoard();
    // Stores the hand and leaves for the next floor; a second request while leaving is ignored.
    void MoveToNextLevel();
    Routine NextFloorSequence();
};

} // namespace mk
