/*
 * Tilts the object about z along a sine of accumulated time; enabling restarts the phase at zero,
 * so a sway begins upright, and disabling clears the tilt.
 */
#include "game/level/CardAnimator.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include <cmath>
#include <numbers>

namespace mk {

void CardAnimator::onEnable() {
    phase_ = 0;
}

void CardAnimator::update() {
    phase_ += Engine::current().clock().deltaTime() * speed;
    const float turn = 2 * std::numbers::pi_v<float> * swaysPerSecond * phase_;
    object().localRotation.z = swayDegrees * std::sin(turn);
}

void CardAnimator::onDisable() {
    object().localRotation.z = 0;
}

} // namespace mk
