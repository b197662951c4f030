// The controller's operations for the end of a floor, whose work lives in the floor exit.
#include "game/level/FloorExit.h"
#include "game/level/MoveByFinger.h"

namespace mk {

Routine MoveByFinger::ClearFloorSequence() {
    if (floorExit) co_await floorExit->ClearFloorSequence();
}

void MoveByFinger::ClearBoard() {
    if (floorExit) floorExit->ClearBoard();
}

void MoveByFinger::MoveToNextLevel() {
    if (floorExit) floorExit->MoveToNextLevel();
}

Routine MoveByFinger::NextFloorSequence() {
    if (floorExit) co_await floorExit->NextFloorSequence();
}

} // namespace mk
