// The controller's operations for taking cards and the end of a floor, whose work lives in the card
// taking and the floor exit.
#include "game/level/CardTaking.h"
#include "game/level/FloorExit.h"
#include "game/level/MoveByFinger.h"

namespace mk {

void MoveByFinger::CollectCard(Ref<Card> card) {
    if (cardTaking) cardTaking->CollectCard(card);
}

void MoveByFinger::TakeCard(Ref<Card> card) {
    if (cardTaking) cardTaking->TakeCard(card);
}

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
