#include "game/scenes/GameScenes.h"
#include "engine/scene/Engine.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/ShowcaseScene.h"
#include <memory>

namespace mk {

void registerGameScenes(Engine& engine) {
    // Whether this engine has built a scene yet: the level built first is a developer start.
    auto built = std::make_shared<bool>(false);
    engine.registerScene(scenes::kMainMenu, [built](Engine& e) {
        *built = true;
        buildMenuScene(e);
    });
    engine.registerScene(scenes::kLevel, [built](Engine& e) {
        const LevelEntry entry = *built ? LevelEntry::run : LevelEntry::developer;
        *built = true;
        buildLevelScene(e, entry);
    });
    engine.registerScene(scenes::kShowcase, [built](Engine& e) {
        *built = true;
        buildShowcaseScene(e);
    });
}

} // namespace mk
