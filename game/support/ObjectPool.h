#pragma once
// Ready-made hidden instances of a few templates (the sound objects), shown and hidden instead of
// created and deleted for every use.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include <unordered_map>
#include <vector>

namespace mk {

class SceneObject;

// The instances of one template. `template` is a C++ keyword, hence `template_`.
struct ObjectCache {
    Prefab template_;
    int cacheSize = 10;
    int cacheIndex = 0; // where the next search for a hidden instance begins
    std::vector<Ref<SceneObject>> cachedObjects;

    // Makes the `cacheSize` hidden instances "<name>0", "<name>1", ... under `holder`.
    void FillCache(SceneObject& holder);
    // The next hidden instance from `cacheIndex` on; when every one is shown, takes one back.
    SceneObject* TakeNextObject();
    // True when the cache has instances to hand out (a size of 0 or less serves nothing).
    bool serves() const { return !cachedObjects.empty(); }
};

class ObjectPool : public Component {
  public:
    std::vector<ObjectCache> caches;
    // Every instance handed out at least once: true while out, false once back.
    std::unordered_map<const SceneObject*, bool> activeCachedObjects;

    // The pool that woke last; every operation goes through it.
    static Ref<ObjectPool> instance;

    // An instance of the template shown at the position and rotation (Euler degrees): from the
    // pool's last cache of that template, or a new untracked object when there is none.
    static SceneObject* Spawn(const Prefab& templ, Vec3 position, Vec3 rotation);
    // Hides the object and, when the pool handed it out, marks it free again. An object the pool
    // never handed out is hidden too, so it stops being seen either way.
    static void Release(SceneObject* object);

  protected:
    void awake() override;
};

} // namespace mk
