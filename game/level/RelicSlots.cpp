#include "game/level/RelicSlots.h"
#include "engine/platform/Log.h"
#include "engine/store/SaveStore.h"
#include "game/level/RelicType.h"
#include "game/support/SaveKeys.h"
#include <algorithm>
#include <charconv>

namespace mk {
namespace {

// More slots than any run can fill (a run takes each relic at most once); a count above it is a
// broken save, not a run.
constexpr int kMostRelicSlots = 100;

int slotCount() {
    const int count = SaveStore::shared().readInt(keys::RelicCount, 0);
    if (count < 0 || count > kMostRelicSlots) {
        logWarning("save: \"RelicCount\" holds " + std::to_string(count) + "; only slots 0 to " +
                   std::to_string(kMostRelicSlots - 1) + " are read");
        return std::clamp(count, 0, kMostRelicSlots);
    }
    return count;
}

} // namespace

std::optional<int> parseRelicSlot(const std::string& text) {
    int number = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, number);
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
    const int slot = std::max(store.readInt(keys::RelicCount, 0), 0);
    store.writeString(keys::relicSlot(slot), std::to_string(relicNumber));
    store.writeInt(keys::RelicCount, slot + 1);
}

} // namespace mk
