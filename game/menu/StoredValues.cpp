#include "game/menu/StoredValues.h"
#include "engine/platform/Log.h"
#include "engine/store/SaveStore.h"
#include <algorithm>
#include <string>

namespace mk {

int readIntWithin(std::string_view key, int low, int high) {
    const SaveStore& store = SaveStore::shared();
    const int value = store.readInt(key, 0);
    if (high < low) high = low;
    const int held = std::clamp(value, low, high);
    if (held != value)
        logWarning(store.config().fileName + ": \"" + std::string(key) + "\" holds " + std::to_string(value) +
                   ", outside " + std::to_string(low) + " to " + std::to_string(high) + "; " +
                   std::to_string(held) + " is used");
    return held;
}

} // namespace mk
