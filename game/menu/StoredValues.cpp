/*
 * Passes the menus' ranged integer reads straight on to readSavedInt.
 */
#include "game/menu/StoredValues.h"
#include "game/support/SavedInt.h"

namespace mk {

int readIntWithin(std::string_view key, int low, int high) {
    return readSavedInt(key, low, high);
}

} // namespace mk
