#include "game/support/SteamAchivements.h"
#include "engine/scene/Engine.h"
#include "game/support/AchievementLog.h"

namespace mk {

Ref<SteamAchivements> SteamAchivements::instance;

void SteamAchivements::start() {
    Engine& engine = Engine::current();
    if (!instance) {
        instance = this;
        engine.keepOnLoad(&object());
    } else if (instance.get() != this) {
        engine.destroy(&object());
    }
}

void SteamAchivements::UnlockAchievement(const std::string& identifier) {
    if (!Engine::hasCurrent()) return;
    Platform& platform = Engine::current().platform();
    if (!platform.isDesktopBuild() || platform.isHandheld()) return; // no achievement service on phones
    recordAchievement(platform.dataDir(), identifier);
}

} // namespace mk
