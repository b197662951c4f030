/*
 * Builds tweens for colours, material floats, arbitrary floats and plain waits. Most are a
 * PropertyTween with a getter and setter, while tweenFloat supplies its own start value and
 * tweenDelay uses a tween that applies nothing. The anchor decides how long a tween may run, and
 * the target, where set, lets killTweensOf find it.
 */
#include "engine/tween/ValueTweens.h"
#include "engine/platform/Log.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Graphic.h"

namespace mk {
namespace {

// A wait with nothing to apply; its end is its onComplete.
struct DelayTween : TweenState {
  protected:
    // Must exist because apply is pure virtual, and the default applyEnd calls it too.
    void apply(float) override {}
};

} // namespace

Tween tweenColor(Graphic& graphic, Color to, float duration) {
    auto tween = std::make_shared<PropertyTween<Color>>();
    Graphic* target = &graphic;
    tween->get = [target] { return target->color; };
    tween->set = [target](const Color& c) { target->color = c; };
    tween->end = to;
    tween->duration = duration;
    tween->anchor = graphic.anchor();
    tween->target = target;
    return startTween(std::move(tween));
}

Tween tweenAlpha(Graphic& graphic, float to, float duration) {
    auto tween = std::make_shared<PropertyTween<float>>();
    Graphic* target = &graphic;
    tween->get = [target] { return target->color.a; };
    // Writes alpha alone, leaving red, green and blue to other code; a colour tween on the same
    // graphic would write alpha as well.
    tween->set = [target](const float& a) { target->color.a = a; };
    tween->end = to;
    tween->duration = duration;
    tween->anchor = graphic.anchor();
    tween->target = target;
    return startTween(std::move(tween));
}

Tween tweenMaterialFloat(MaterialPtr material, std::string name, float to, float duration, AnchorPtr owner) {
    if (!material) {
        logWarning("tweenMaterialFloat: no material to tween \"" + name + "\" on");
        // An empty handle, so settings chained onto the result do nothing.
        return {};
    }
    auto tween = std::make_shared<PropertyTween<float>>();
    // The tween shares the material, so it stays valid for as long as the tween runs.
    tween->get = [material, name] { return material->getFloat(name); };
    tween->set = [material, name](const float& v) { material->setFloat(name, v); };
    tween->end = to;
    tween->duration = duration;
    tween->anchor = std::move(owner);
    // Only an address for matching; the copies of `material` in the two lambdas do the owning.
    tween->target = material.get();
    return startTween(std::move(tween));
}

Tween tweenFloat(float from, float to, float duration, std::function<void(float)> setter, AnchorPtr owner) {
    auto tween = std::make_shared<PropertyTween<float>>();
    // Wrapping an empty std::function would make a `set` that looks usable but throws when called.
    if (setter) tween->set = [setter = std::move(setter)](const float& v) { setter(v); };
    tween->from = from;
    // Marks `from` as given, as there is no getter to read a start from.
    tween->hasFrom = true;
    tween->end = to;
    tween->duration = duration;
    tween->anchor = std::move(owner);
    return startTween(std::move(tween));
}

Tween tweenDelay(float duration, std::function<void()> callback, AnchorPtr owner) {
    auto tween = std::make_shared<DelayTween>();
    tween->duration = duration;
    // Never runs inside this call, even for duration 0, because completion waits for a runner
    // step. Killing the tween with `complete` runs it early; a plain kill drops it.
    tween->onComplete = std::move(callback);
    tween->anchor = std::move(owner);
    return startTween(std::move(tween));
}

} // namespace mk
