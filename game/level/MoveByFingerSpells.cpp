// The controller's targeted spells, whose work lives with the spells.
#include "game/level/MoveByFinger.h"
#include "game/level/Spells.h"

namespace mk {

Routine MoveByFinger::CharmSequence() {
    if (spells) co_await spells->CharmSequence();
}

Routine MoveByFinger::BerserkSequence() {
    if (spells) co_await spells->BerserkSequence();
}

Routine MoveByFinger::EnergizeSequence() {
    if (spells) co_await spells->EnergizeSequence();
}

Routine MoveByFinger::LeechSequence() {
    if (spells) co_await spells->LeechSequence();
}

Routine MoveByFinger::ExecutionSequence() {
    if (spells) co_await spells->ExecutionSequence();
}

} // namespace mk
