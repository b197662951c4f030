/*
 * Registers the kept achievements object at start and forwards earned identifiers, unchanged, to
 * the record in the platform's data folder.
 */
#include "game/support/SteamAchivements.h"
#include "engine/scene/Engine.h"
#include "engine/scene/KeepFirst.h"
#include "game/support/AchievementLog.h"

namespace mk {

Ref<SteamAchivements> SteamAchivements::instance;

void SteamAchivements::start() {
    keepFirstCopy(instance, *this);
}

void SteamAchivements::UnlockAchievement(const std::string& identifier) {
    // Without a current engine there is no platform to ask, so the report is dropped.
    if (!Engine::hasCurrent()) return;
    Platform& platform = Engine::current().platform();
    if (!platform.isDesktopBuild() || platform.isHandheld()) return; // no achievement service on phones
    recordAchievement(platform.dataDir(), identifier);
}

} // namespace mk
