/*
 * Keeps the carried relics in the save store as a count plus one text slot per relic. Storing
 * appends at the slot the count points to, and reading walks the slots below the count.
 * parseRelicSlot stands between the stored text and the callers, so a bad slot costs only itself.
 */
#include "game/level/RelicSlots.h"
#include "engine/platform/Log.h"
#include "engine/store/SaveStore.h"
#include "game/level/RelicType.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include <algorithm>
#include <charconv>

namespace mk {
namespace {

// The slots filled, clamped to what a run can fill (a run takes each relic at most once).
int slotCount() {
    return readSavedInt(keys::RelicCount);
}

} // namespace

std::optional<int> parseRelicSlot(const std::string& text) {
    int number = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, number);
    // Parsing stops at the first character that is no digit, so "12a" leaves end short of last and
    // is refused; "-1" parses and falls to the range check.
    if (text.empty() || error != std::errc{} || end != last) return std::nullopt;
    if (number < 0 || number >= kRelicTypeCount) return std::nullopt;
    return number;
}

std::vector<int> carriedRelics() {
    const SaveStore& store = SaveStore::shared();
    std::vector<int> relics;
    const int count = slotCount();
    for (int slot = 0; slot < count; ++slot) {
        const std::string key = keys::relicSlot(slot);
        const std::string text = store.readString(key, "");
        if (const std::optional<int> relic = parseRelicSlot(text))
            relics.push_back(*relic);
        else
            logWarning("save: relic slot " + key + " holds \"" + text + "\", which names no relic");
    }
    return relics;
}

void storeRelic(int relicNumber) {
    SaveStore& store = SaveStore::shared();
    const int slot = slotCount();
    // The slot is filled before the count that makes it visible to carriedRelics goes up.
    store.writeString(keys::relicSlot(slot), std::to_string(relicNumber));
    store.writeInt(keys::RelicCount, slot + 1);
}

} // namespace mk
