#pragma once
// Everything of the tween library in one include.
#include "engine/tween/Ease.h"
#include "engine/tween/ShakeTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/ValueTweens.h"
