#pragma once
// The idle animation of a card's face while a board card is hovered: a gentle sway about the axis
// facing the viewer, at the card's own playback speed. Switched off, the face rests upright.
#include "engine/scene/Component.h"

namespace mk {

class CardAnimator : public Component {
  public:
    float speed = 1;          // playback speed; each card rolls its own between 1 and 1.5
    float swayDegrees = 2.5f; // largest tilt either way
    float swaysPerSecond = 0.8f;

  protected:
    void onEnable() override;
    void update() override;
    void onDisable() override;

  private:
    float phase_ = 0; // seconds of sway played, scaled by speed
};

} // namespace mk
