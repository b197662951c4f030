/*
 * Checks how a pool of ready-made instances hands out, takes back and reuses objects, and how two
 * timed components hide an object after a delay. The fixture spawns a pool into the test engine,
 * which wakes it and fills its caches; requests then go through the static Spawn and Release,
 * which work with the pool held in ObjectPool::instance. The tests follow two pieces of state: a
 * cache's cacheIndex, where the next search starts, and activeCachedObjects, which tells for a
 * cached instance whether it is handed out. Time passes through host.step, with 60 steps to a
 * second.
 */
#include "engine/platform/Log.h"
#include "game/support/DisableAfterTime.h"
#include "game/support/SupportFixture.h"
#include <vector>

namespace mk {
namespace {

class ObjectPoolTest : public test::SupportTest {
  protected:
    ObjectPool& makePool(std::vector<ObjectCache> caches, const std::string& name = "Pool") {
        auto object = std::make_unique<SceneObject>(name);
        ObjectPool& pool = object->addComponent<ObjectPool>();
        // The caches must be in place before the engine spawns the object, because waking builds
        // the instances from them. The returned reference survives the move below, since only the
        // owning pointer changes hands.
        pool.caches = std::move(caches);
        engine.spawn(std::move(object));
        return pool;
    }
    SceneObject* spawn() { return ObjectPool::Spawn(sound, {1, 2, 0}, {0, 0, 45}); }

    // A request is matched to a cache by its template, so the caches and spawn() share this one.
    Prefab sound = test::soundTemplate();
};

TEST_F(ObjectPoolTest, WakingMakesEveryInstanceHiddenAndNamedByIndex) {
    ObjectPool& pool = makePool({test::cacheOf(sound, 3)});
    ASSERT_EQ(ObjectPool::instance.get(), &pool);
    const auto& made = pool.caches[0].cachedObjects;
    ASSERT_EQ(made.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(made[i]->name, "Sound" + std::to_string(i));
        EXPECT_FALSE(made[i]->activeSelf());
        EXPECT_EQ(made[i]->parent(), &pool.object()) << "instances live and go with the pool";
    }
    EXPECT_TRUE(pool.activeCachedObjects.empty());
}

TEST_F(ObjectPoolTest, AFullCacheWarnsAndReusesTheInstanceBeforeTheSearchStart) {
    ObjectPool& pool = makePool({test::cacheOf(sound, 3)});
    ObjectCache& cache = pool.caches[0];
    std::vector<SceneObject*> out;
    for (int i = 0; i < 3; ++i)
        out.push_back(spawn());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(out[i], cache.cachedObjects[i].get());
    // Three requests took the index through 0, 1 and 2 and wrapped it to 0.
    EXPECT_EQ(cache.cacheIndex, 0);

    LogCapture log;
    SceneObject* fourth = spawn();
    EXPECT_EQ(log.lines(), std::vector<std::string>{
                               "Spawn of Sound exceeds cache size of 3! Reusing already active object."});
    // The search started at 0 and found all three busy, so the instance before the start was
    // taken, which wraps round to index 2. The index still moves on from 0 to 1.
    EXPECT_EQ(fourth, out[2]);
    EXPECT_TRUE(fourth->activeSelf()) << "taken back and handed out again at once";
    EXPECT_TRUE(pool.activeCachedObjects.at(fourth));
    EXPECT_EQ(cache.cacheIndex, 1);

    // With 0 and 1 both free, the next search begins at 1.
    ObjectPool::Release(out[0]);
    ObjectPool::Release(out[1]);
    EXPECT_EQ(spawn(), out[1]);
}

TEST_F(ObjectPoolTest, ASpawnedInstanceIsShownWhereAsked) {
    makePool({test::cacheOf(sound, 2)});
    SceneObject* s = spawn();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->activeInHierarchy());
    EXPECT_EQ(s->position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(s->rotation(), (Vec3{0, 0, 45}));
}

TEST_F(ObjectPoolTest, AReleasedInstanceIsFoundFromTheCacheIndexOn) {
    ObjectPool& pool = makePool({test::cacheOf(sound, 3)});
    const auto& made = pool.caches[0].cachedObjects;
    SceneObject* first = spawn();
    spawn();
    ObjectPool::Release(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(pool.activeCachedObjects.at(first));
    EXPECT_EQ(spawn(), made[2].get()) << "the search goes on from index 2, not back to the freed 0";
    // Handing out 2 wrapped the index to 0, where the freed instance waits.
    EXPECT_EQ(spawn(), made[0].get());
    EXPECT_TRUE(pool.activeCachedObjects.at(first));
}

TEST_F(ObjectPoolTest, TheLastCacheOfATemplateServesIt) {
    ObjectPool& pool = makePool({test::cacheOf(sound, 2), test::cacheOf(sound, 2)});
    SceneObject* a = spawn();
    SceneObject* b = spawn();
    // With two caches for one template the later entry takes the requests, and the instances of
    // the earlier one stay hidden.
    EXPECT_EQ(a, pool.caches[1].cachedObjects[0].get());
    EXPECT_EQ(b, pool.caches[1].cachedObjects[1].get());
    for (const auto& earlier : pool.caches[0].cachedObjects)
        EXPECT_FALSE(earlier->activeSelf());
}

TEST_F(ObjectPoolTest, ThePoolThatWokeLastServes) {
    makePool({test::cacheOf(sound, 1)}, "FirstPool");
    ObjectPool& second = makePool({test::cacheOf(sound, 1)}, "SecondPool");
    // Both pools cache the same template, so the parent of the instance tells which pool served.
    EXPECT_EQ(spawn()->parent(), &second.object());
}

TEST_F(ObjectPoolTest, WithoutACacheEveryRequestGetsANewUntrackedObjectThatReleaseHides) {
    Prefab other = test::soundTemplate("Spark");
    struct Case {
        const char* what;
        bool withPool;
        bool zeroSizedCache; // the template has a cache, but of size 0
    };
    for (const Case& c : {Case{"no pool", false, false}, Case{"pool without that template", true, false},
                          Case{"cache of size 0", true, true}}) {
        SCOPED_TRACE(c.what);
        // Capturing starts before the pool is made, so that the line logged at wake for a cache of
        // size 0 is counted.
        LogCapture log;
        ObjectPool* pool = nullptr;
        if (c.withPool) {
            std::vector<ObjectCache> caches{test::cacheOf(sound, 2)};
            if (c.zeroSizedCache) caches.push_back(test::cacheOf(other, 0));
            pool = &makePool(std::move(caches));
        } else {
            // The handle is static, so it is cleared here to keep a pool from elsewhere from
            // serving this case.
            ObjectPool::instance.reset();
        }
        const std::size_t logged = log.lines().size();
        EXPECT_EQ(logged, c.zeroSizedCache ? 1u : 0u) << "a cache of size 0 is reported once, at wake";
        SceneObject* x = ObjectPool::Spawn(other, {5, 0, 0}, {});
        SceneObject* y = ObjectPool::Spawn(other, {5, 0, 0}, {});
        ASSERT_NE(x, nullptr);
        EXPECT_NE(x, y);
        // Having no parent, such an object does not go with the pool, and the test destroys it by
        // itself below.
        EXPECT_EQ(x->parent(), nullptr);
        EXPECT_EQ(x->position(), (Vec3{5, 0, 0}));
        EXPECT_TRUE(x->activeSelf());
        ObjectPool::Release(x);
        EXPECT_FALSE(x->activeSelf()) << "released, it stops being seen";
        if (pool) {
            EXPECT_FALSE(pool->activeCachedObjects.contains(x));
        }
        EXPECT_EQ(log.lines().size(), logged) << "no warning per request";
        if (pool) engine.destroy(&pool->object());
        engine.destroy(x);
        engine.destroy(y);
        host.step(engine);
    }
}

TEST_F(ObjectPoolTest, ReleaseLaterHandsTheObjectBackAfterTheDelay) {
    ObjectPool& pool = makePool({test::cacheOf(sound, 2)});
    SceneObject* s = spawn();
    s->getComponent<DestroyAfterTime>()->ReleaseLater(0.25f);
    // A delay of 0.25 s is 15 steps of 1/60 s: the object is still shown after 14 and hidden by
    // the next.
    host.step(engine, 14);
    EXPECT_TRUE(s->activeSelf());
    host.step(engine);
    EXPECT_FALSE(s->activeSelf());
    // at() throws for a missing key, so this also shows that the instance keeps its entry and is
    // marked as free again.
    EXPECT_FALSE(pool.activeCachedObjects.at(s));
}

TEST_F(ObjectPoolTest, AnObjectShownAgainAfterAnEarlyHideWaitsTheFullTime) {
    auto built = std::make_unique<SceneObject>("Hint");
    built->addComponent<DisableAfterTime>().timeDisable = 1.0f;
    SceneObject& hint = *engine.spawn(std::move(built));
    // The wait began when the object was spawned; hide it at half time.
    host.step(engine, 30);
    ASSERT_TRUE(hint.activeSelf());
    hint.setActive(false);
    hint.setActive(true);
    // The early hide came 30 steps into a wait of 60. Had the first wait survived, it would hide
    // the object 30 steps from here, so being shown after 59 proves that a new wait began.
    host.step(engine, 59);
    EXPECT_TRUE(hint.activeSelf()) << "the first wait ended with the early hide";
    host.step(engine);
    EXPECT_FALSE(hint.activeSelf());
}

} // namespace
} // namespace mk
