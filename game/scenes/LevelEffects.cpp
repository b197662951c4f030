/*
 * Builds the level's brief pictures: a soft disc, an icon over it and an EffectBurst that scales
 * and fades both. Spawned effects are prefabs holding a function that makes a new object tree at
 * each call. Flashes are built once, start hidden and replay whenever they are activated, because
 * EffectBurst starts its tweens on enable.
 */
#include "game/scenes/LevelEffects.h"
#include "engine/scene/SceneObject.h"
#include "game/scenes/LevelGraphics.h"
#include "game/scenes/LevelStyle.h"
#include "game/scenes/UiBuilder.h"
#include "game/support/DisableAfterTime.h"
#include <memory>

namespace mk {
namespace {

using namespace level_style;

// A burst of one picture with a soft ring behind it.
Prefab burst(const std::string& name, const std::string& picture, Color color, float side, float duration) {
    // Captured by value, since the function can run after burst has returned and its parameters
    // are gone.
    return Prefab(name, [=] {
        auto root = std::make_unique<SceneObject>(name);
        // A radius of half the side rounds the square into a disc: side 150 gives a 135 square
        // with radius 67.5.
        ui::addPanel(*root, "Glow", {0, 0}, {side * 0.9f, side * 0.9f}, withAlpha(color, 0.28f),
                     side * 0.45f);
        ui::addIcon(*root, "Picture", {0, 0}, side, color, picture);
        EffectBurst& play = root->addComponent<EffectBurst>();
        play.duration = duration;
        return root;
    });
}

} // namespace

LevelEffects makeLevelEffects() {
    LevelEffects effects;
    effects.puff = burst("Puff", "Effects/puff", mix(kParchment, kDimText, 0.4f), 150, 0.6f);
    effects.knightStrike = burst("KnightStrike", "Effects/strike", kGold, 170, 0.7f);
    effects.vampireBite = burst("VampireBite", "Ui/bite", kLife, 160, 0.7f);
    effects.torch = burst("Torch", "Effects/fire", kHunger, 150, 0.9f);
    effects.mark = burst("Mark", "Cards/mark", kAttention, 130, 0.8f);
    effects.twist = burst("Twist", "Effects/twist", kFear, 170, 0.8f);
    return effects;
}

SceneObject* addFlashEffect(SceneObject& parent, const std::string& name, Vec2 centre, float side,
                            Color color, const std::string& picture) {
    SceneObject* flash = parent.addChild(name);
    flash->localPosition = {centre.x, centre.y, 0};
    ui::addPanel(*flash, "Glow", {0, 0}, {side, side}, withAlpha(color, 0.3f), side / 2);
    ui::addIcon(*flash, "Picture", {0, 0}, side * 0.8f, color, picture);
    EffectBurst& play = flash->addComponent<EffectBurst>();
    play.duration = 0.8f;
    play.fromScale = 0.7f;
    play.toScale = 1.25f;
    // Slightly longer than the burst's 0.8, so the fade can finish before the object hides; keep
    // it the larger if either changes.
    flash->addComponent<DisableAfterTime>().timeDisable = 0.85f;
    flash->setActive(false);
    return flash;
}

} // namespace mk
