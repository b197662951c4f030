/*
 * Resets the saved state a run or a visit to the menu starts from. Each function groups its writes
 * in one batch on the shared store, so neither leaves a partly reset set of keys in the file.
 */
#include "game/menu/RunKeys.h"
#include "engine/store/SaveStore.h"
#include "game/level/MoveByFinger.h"
#include "game/support/SaveKeys.h"
#include <string>

namespace mk {

void writeRunStartKeys(int relicType, std::time_t now) {
    SaveStore& store = SaveStore::shared();
    // The batch lasts until this object goes out of scope, so it needs a name: an unnamed
    // temporary would end on this very line, before the first write.
    const SaveStore::Batch together(store); // a new run's keys reach the file whole
    store.writeInt(keys::VampireBiteCount, 1);
    store.writeInt(keys::RelicCount, 1);
    store.writeInt(keys::FirstTime, 0);
    // Slot 0 goes with the relic count of 1 above; the type is stored as text, unlike the
    // counters.
    store.writeString(keys::relicSlot(0), std::to_string(relicType));
    store.writeString(keys::TrovPlayedTime, MoveByFinger::RunStartTimeText(now));
    store.writeInt(keys::TrovPlayedCard, 0);
    store.writeInt(keys::TrovDamageDone, 0);
    store.writeInt(keys::TrovKilledEnemy, 0);
    store.writeInt(keys::TrovFoodEaten, 0);
    store.writeInt(keys::TrovDestroyCard, 0);
    store.writeInt(keys::Level, 0);
    store.writeInt(keys::Gold, 0);
    store.writeInt(keys::AchiveRun5Negative, 0);
    store.writeInt(keys::AchiveWithoutBossDamage, 0);
    store.writeInt(keys::AchiveWithoutSkill, 0);
    store.writeInt(keys::AchiveWithoutSpells, 0);
    store.writeInt(keys::AchiveWithoutHeal, 0);
    store.writeInt(keys::AchiveWithoutArmor, 0);
    store.writeInt(keys::CountPlayCard, 0);
}

void clearRelicCounters() {
    SaveStore& store = SaveStore::shared();
    const SaveStore::Batch together(store);
    for (int type = 0; type < keys::RelicCounterCount; ++type)
        store.writeInt(keys::relicCountPlayCard(type), 0);
}

} // namespace mk
