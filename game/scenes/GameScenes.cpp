#include "game/scenes/GameScenes.h"
#include "engine/scene/Engine.h"
#include "game/scenes/ShowcaseScene.h"

namespace mk {

void registerGameScenes(Engine& engine) {
    engine.registerScene(scenes::kMainMenu, [](Engine&) {});
    engine.registerScene(scenes::kShowcase, [](Engine& e) { buildShowcaseScene(e); });
}

} // namespace mk
