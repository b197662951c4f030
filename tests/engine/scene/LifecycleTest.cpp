/*
 * Runs an Engine frame by frame through a HeadlessHost and checks in which order component hooks
 * run, when deferred work happens and what outlives a scene change. Probes append their label and
 * the hook's name to one shared journal; the hook tests compare it and clear it between steps, so
 * an expectation covers just the calls since the last clear. Spawning and activation show their
 * effect at once, start and update wait for host.step, and destroy and loadScene take effect at
 * the end of that step. The transform test at the end needs no engine.
 */
#include "backends/headless/HeadlessHost.h"
#include "engine/scene/Engine.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mk;

namespace {
// Shared by all probes and outliving each fixture, so SetUp empties it; entries left by an earlier
// test would otherwise break the first comparison.
std::vector<std::string> journal;

struct Probe : Component {
    explicit Probe(std::string n) : label(std::move(n)) {}
    std::string label;
    void awake() override { journal.push_back(label + ".awake"); }
    void onEnable() override { journal.push_back(label + ".onEnable"); }
    void start() override { journal.push_back(label + ".start"); }
    void update() override { journal.push_back(label + ".update"); }
    void onDisable() override { journal.push_back(label + ".onDisable"); }
    void onDestroy() override { journal.push_back(label + ".onDestroy"); }
};

struct LifecycleTest : ::testing::Test {
    // The host must be declared before the engine: members are built in this order and the engine
    // is built from the host, and on teardown the engine goes first.
    HeadlessHost host;
    Engine engine{host};
    void SetUp() override { journal.clear(); }
    // Gives a tree that is not spawned yet, with probe P on the parent and C on its child. The
    // caller owns it until it moves it into spawn, and no hook runs before that.
    std::unique_ptr<SceneObject> tree() {
        auto parent = std::make_unique<SceneObject>("parent");
        parent->addComponent<Probe>("P");
        auto* child = parent->addChild("child");
        child->addComponent<Probe>("C");
        return parent;
    }
};
} // namespace

TEST_F(LifecycleTest, HooksRunInOrderAcrossNestedObjects) {
    SceneObject* parent = engine.spawn(tree());
    // Each object is awoken and enabled before its child is touched; it is not one pass of awake
    // followed by one of onEnable.
    EXPECT_EQ(journal, (std::vector<std::string>{"P.awake", "P.onEnable", "C.awake", "C.onEnable"}));
    journal.clear();
    host.step(engine);
    // Here there are two passes over the tree: both starts come before the first update.
    EXPECT_EQ(journal, (std::vector<std::string>{"P.start", "C.start", "P.update", "C.update"}));
    journal.clear();
    engine.destroy(parent);
    EXPECT_TRUE(journal.empty()) << "destroying waits for the end of the frame";
    host.step(engine);
    // The condemned tree still gets a whole update in its last frame, and both objects are
    // disabled before either is destroyed.
    EXPECT_EQ(journal, (std::vector<std::string>{"P.update", "C.update", "P.onDisable", "C.onDisable",
                                                 "P.onDestroy", "C.onDestroy"}));
}

TEST_F(LifecycleTest, ActivationChangesCallEnableAndDisableOnce) {
    SceneObject* parent = engine.spawn(tree());
    SceneObject* child = parent->child(0);
    host.step(engine);
    journal.clear();
    child->setActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"C.onDisable"}));
    journal.clear();
    parent->setActive(false); // the child is already off: nothing more for it
    EXPECT_EQ(journal, (std::vector<std::string>{"P.onDisable"}));
    journal.clear();
    host.step(engine);
    EXPECT_TRUE(journal.empty()) << "inactive objects get no update";
    parent->setActive(true);
    // The child keeps its own inactive flag, so showing the parent does not bring it back. P is
    // not awoken a second time either.
    EXPECT_EQ(journal, (std::vector<std::string>{"P.onEnable"}));
    journal.clear();
    child->setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"C.onEnable"}));
}

TEST_F(LifecycleTest, ObjectBornInactiveWakesWhenFirstShown) {
    auto t = tree();
    // Set before the spawn, so the child misses awake as well as onEnable until it is activated.
    t->child(0)->setActive(false);
    SceneObject* parent = engine.spawn(std::move(t));
    EXPECT_EQ(journal, (std::vector<std::string>{"P.awake", "P.onEnable"}));
    journal.clear();
    host.step(engine);
    EXPECT_EQ(journal, (std::vector<std::string>{"P.start", "P.update"}));
    journal.clear();
    parent->child(0)->setActive(true);
    host.step(engine);
    // C.start comes before P.update, so a child shown between frames catches up on its start ahead
    // of all updates.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"C.awake", "C.onEnable", "C.start", "P.update", "C.update"}));
}

TEST_F(LifecycleTest, RefIsEmptyAfterDeferredDestroy) {
    SceneObject* parent = engine.spawn(tree());
    Ref<SceneObject> objectRef = parent->ref();
    // Taken from the child, so it also shows that destroying the parent empties references to
    // components further down the tree.
    Ref<Probe> componentRef(parent->child(0)->getComponent<Probe>());
    engine.destroy(parent);
    EXPECT_TRUE(objectRef) << "still there until the frame ends";
    host.step(engine);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(objectRef.get(), nullptr);
}

TEST_F(LifecycleTest, KeptObjectsSurviveSceneLoadsAndTheRestGo) {
    engine.registerScene(0, [](Engine& e) { e.spawn(std::make_unique<SceneObject>("menuThing")); });
    engine.registerScene(1, [](Engine& e) { e.spawn(std::make_unique<SceneObject>("levelThing")); });
    engine.loadSceneNow(0);
    SceneObject* music = engine.spawn(std::make_unique<SceneObject>("MainMusic"));
    engine.keepOnLoad(music);
    // Held as a Ref because the load destroys the object; a plain pointer could not be tested
    // afterwards.
    Ref<SceneObject> menuThing = engine.find("menuThing")->ref();
    auto load = engine.loadScene(1);
    EXPECT_FALSE(load->isDone);
    EXPECT_TRUE(engine.find("menuThing")) << "loads happen at the end of the frame";
    host.step(engine);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(engine.activeScene(), 1);
    EXPECT_FALSE(menuThing);
    // The same address, so the object itself was carried over and not rebuilt.
    EXPECT_EQ(engine.find("MainMusic"), music);
    EXPECT_NE(engine.find("levelThing"), nullptr);
}

TEST_F(LifecycleTest, PrefabInstancesAreFreshTreesWithTheTemplateName) {
    // Counts runs of the builder: two instances must give exactly 2, so making the Prefab runs
    // nothing and no tree is shared.
    int built = 0;
    Prefab card("Card", [&] {
        ++built;
        auto o = std::make_unique<SceneObject>();
        o->addChild("face");
        return o;
    });
    SceneObject* a = engine.instantiate(card, Vec3{1, 2, 0}, Vec3{});
    SceneObject* b = engine.instantiate(card);
    EXPECT_EQ(built, 2);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name, "Card");
    EXPECT_EQ(a->position(), (Vec3{1, 2, 0}));
    EXPECT_NE(a->findChild("face"), nullptr);
    EXPECT_EQ(Prefab(card), card) << "copies are the same template";
}

TEST(TransformTest, WorldPositionFollowsParentsScaleAndRotation) {
    SceneObject canvas("canvas");
    canvas.localScale = {1.0f / 108, 1.0f / 108, 1};
    auto* card = canvas.addChild("card");
    // With the canvas at 1/108 scale, 108 and 54 local units become 1 and 0.5 in the world.
    card->localPosition = {108, 54, 0};
    EXPECT_NEAR(card->position().x, 1.0f, 1e-5);
    EXPECT_NEAR(card->position().y, 0.5f, 1e-5);
    card->setPosition({2, 0, 0});
    // Setting a world position goes back through the parent's scale: 2 / (1/108) = 216.
    EXPECT_NEAR(card->localPosition.x, 216, 1e-3);
    // Rotation is in degrees. A quarter turn about z carries the card from (2, 0) to (0, 2) though
    // its own local position is unchanged.
    canvas.localRotation.z = 90;
    EXPECT_NEAR(card->position().x, 0, 1e-4);
    EXPECT_NEAR(card->position().y, 2, 1e-4);
}
