#include "game/scenes/RunStart.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/store/SaveStore.h"
#include "game/level/HeroEnums.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include <cstdlib>
#include <string>

namespace mk {

void writeNewRun(int heroType, int relicType, std::time_t now) {
    clearRelicCounters();
    SaveStore::shared().writeInt(keys::Hero, heroType);
    writeRunStartKeys(relicType, now);
}

bool savedRunContinues() {
    const SaveStore& store = SaveStore::shared();
    if (store.readString(keys::TrovPlayedTime, "").empty()) return false; // no run was ever started
    // A run whose hero died on a floor ended there; its keys stay until the next start.
    const bool laterFloor = readSavedInt(keys::FirstTime) != 0;
    return !(laterFloor && readSavedInt(keys::CurLife) <= 0);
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
                std::to_string(readSavedInt(keys::Level) + 1));
        return false;
    }
    // The relic choice draws every relic alike; so does this stand-in for it.
    const int relic = relicCount > 0 ? Random::shared().roll(0, relicCount) : 0;
    writeNewRun(int(HeroType::knight), relic, now);
    logInfo("developer start: a new knight run with relic " + std::to_string(relic));
    return true;
}

} // namespace mk
