#include "game/scenes/RunStart.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/store/SaveStore.h"
#include "game/level/HeroEnums.h"
#include "game/level/MoveByFinger.h"
#include "game/support/SaveKeys.h"
#include <cstdlib>
#include <string>

namespace mk {

void writeRunStartKeys(int relicType, std::time_t now) {
    SaveStore& store = SaveStore::shared();
    store.writeInt(keys::VampireBiteCount, 1);
    store.writeInt(keys::RelicCount, 1);
    store.writeInt(keys::FirstTime, 0);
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

void writeNewRun(int heroType, int relicType, std::time_t now) {
    SaveStore& store = SaveStore::shared();
    for (int type = 0; type < keys::RelicCounterCount; ++type)
        store.writeInt(keys::relicCountPlayCard(type), 0);
    store.writeInt(keys::Hero, heroType);
    writeRunStartKeys(relicType, now);
}

bool savedRunContinues() {
    const SaveStore& store = SaveStore::shared();
    if (store.readString(keys::TrovPlayedTime, "").empty()) return false; // no run was ever started
    // A run whose hero died on a floor ended there; its keys stay until the next start.
    const bool laterFloor = store.readInt(keys::FirstTime, 0) != 0;
    return !(laterFloor && store.readInt(keys::CurLife, 0) <= 0);
}

bool newRunAsked(const char* flag) {
    if (!flag) return false;
    const std::string_view value(flag);
    return value == "1" || value == "true" || value == "yes";
}

bool startDeveloperRunIfNeeded(int relicCount, std::time_t now) {
    const bool asked = newRunAsked(std::getenv(std::string(kNewRunVariable).c_str()));
    if (!asked && savedRunContinues()) {
        logInfo("developer start: going on with the stored run on floor " +
                std::to_string(SaveStore::shared().readInt(keys::Level, 0) + 1));
        return false;
    }
    // The relic choice draws every relic alike; so does this stand-in for it.
    const int relic = relicCount > 0 ? Random::shared().roll(0, relicCount) : 0;
    writeNewRun(int(HeroType::knight), relic, now);
    logInfo("developer start: a new knight run with relic " + std::to_string(relic));
    return true;
}

} // namespace mk
