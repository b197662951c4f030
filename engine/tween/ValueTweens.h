#pragma once
// Tweens of values other than a transform: the colour of an image or text, a material's named
// float, any float through a setter, and a plain wait that ends in a call.
#include "engine/math/Vec.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Material.h"
#include <functional>
#include <string>

namespace mk {

class Graphic;

// The whole colour, or only its alpha; bound to the graphic (gone with it or its object).
Tween tweenColor(Graphic& graphic, Color to, float duration);
Tween tweenAlpha(Graphic& graphic, float to, float duration);
// A material's named float ("_FadeAmount"), from its value when the tween starts. `owner` (may be
// null) is what the tween lives with, e.g. the object showing the material.
Tween tweenMaterialFloat(MaterialPtr material, std::string name, float to, float duration,
                         AnchorPtr owner = nullptr);
// Calls `setter` with from..to each frame, ending with exactly `to`.
Tween tweenFloat(float from, float to, float duration, std::function<void(float)> setter,
                 AnchorPtr owner = nullptr);
// Waits `duration` seconds, then calls `callback` (the tween's onComplete).
Tween tweenDelay(float duration, std::function<void()> callback, AnchorPtr owner = nullptr);

} // namespace mk
