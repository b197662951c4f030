/*
 * Fills each cache with hidden instances when the pool awakes, lends them out through Spawn and
 * takes them back through Release. Both are static and work on the pool in instance; without a
 * pool or a matching cache, Spawn creates an ordinary object. A cached instance counts as free
 * when it is inactive, not by its entry in activeCachedObjects, so hiding it by other means frees
 * it too.
 */
#include "game/support/ObjectPool.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include <string>

namespace mk {

Ref<ObjectPool> ObjectPool::instance;

void ObjectCache::FillCache(SceneObject& holder) {
    cachedObjects.clear();
    cacheIndex = 0;
    if (cacheSize <= 0) {
        logWarning("object pool: the cache of " + template_.name() + " has size " +
                   std::to_string(cacheSize) +
                   "; it holds nothing and that template gets a new object for every request");
        return;
    }
    if (!template_) {
        logWarning("object pool: a cache has no template; it holds nothing");
        return;
    }
    cachedObjects.reserve(std::size_t(cacheSize));
    Engine& engine = Engine::current();
    for (int i = 0; i < cacheSize; ++i) {
        // Kept under the pool's own object, so the instances live and go exactly as long as the pool.
        SceneObject* made = engine.instantiate(template_, &holder);
        if (!made) {
            logWarning("object pool: the template " + template_.name() + " built nothing; the cache holds " +
                       std::to_string(i) + " instances");
            break;
        }
        made->setActive(false);
        made->name += std::to_string(i);
        cachedObjects.push_back(made->ref());
    }
}

SceneObject* ObjectCache::TakeNextObject() {
    const int n = int(cachedObjects.size());
    if (n == 0) return nullptr;
    // Brings any index into 0 to n - 1, even a negative one: with n = 10, -3 becomes 7 and 12
    // becomes 2.
    cacheIndex = ((cacheIndex % n) + n) % n;
    auto shown = [&](int i) {
        // A destroyed instance counts as not shown, so the search stops at it and null is
        // returned.
        const Ref<SceneObject>& o = cachedObjects[std::size_t(i)];
        return o && o->activeSelf();
    };
    // If all are shown, the search ends just before its start: with n = 3 and start 1 it tests 1,
    // 2, 0 and reuses 0. The index then moves to 2, so the next full round reuses 1.
    int tested = cacheIndex;
    for (int step = 0; step < n; ++step) {
        tested = cacheIndex;
        if (!shown(tested)) break;
        cacheIndex = (cacheIndex + 1) % n;
    }
    SceneObject* taken = cachedObjects[std::size_t(tested)].get();
    if (shown(tested)) {
        logWarning("Spawn of " + template_.name() + " exceeds cache size of " + std::to_string(cacheSize) +
                   "! Reusing already active object.");
        // Hidden first, so that Spawn's setActive(true) shows it anew.
        ObjectPool::Release(taken);
    } else if (!taken) {
        // Someone destroyed a pooled instance; the caller falls back to an untracked one.
        logWarning("object pool: instance " + std::to_string(tested) + " of " + template_.name() +
                   " has been destroyed");
    }
    cacheIndex = (cacheIndex + 1) % n;
    return taken;
}

void ObjectPool::awake() {
    instance = this;
    std::size_t total = 0;
    for (ObjectCache& cache : caches) {
        cache.FillCache(object());
        total += cache.cachedObjects.size();
    }
    activeCachedObjects.clear();
    // Room for every cached instance, so handing them out does not rehash the map.
    activeCachedObjects.reserve(total);
}

SceneObject* ObjectPool::Spawn(const Prefab& templ, Vec3 position, Vec3 rotation) {
    ObjectPool* pool = instance.get();
    ObjectCache* found = nullptr;
    if (pool)
        for (ObjectCache& cache : pool->caches)
            if (cache.template_ == templ && cache.serves()) found = &cache; // the last match serves
    if (found) {
        if (SceneObject* taken = found->TakeNextObject()) {
            // Placed before it is activated, so it does not appear at its previous position.
            taken->setPosition(position);
            taken->setRotation(rotation);
            taken->setActive(true);
            pool->activeCachedObjects[taken] = true;
            return taken;
        }
    }
    // Callers must expect null when no engine is running.
    if (!Engine::hasCurrent()) return nullptr;
    return Engine::current().instantiate(templ, position, rotation);
}

void ObjectPool::Release(SceneObject* object) {
    if (!object) return;
    object->setActive(false);
    if (ObjectPool* pool = instance.get())
        if (auto it = pool->activeCachedObjects.find(object); it != pool->activeCachedObjects.end())
            it->second = false;
}

} // namespace mk
