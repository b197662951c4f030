// The engine gathers the save writes of a frame (and of building a scene) into one save at its end:
// the file between frames is exactly what saving every write at once leaves, for one replace.
#include "StoreTestSupport.h"
#include "backends/headless/HeadlessHost.h"
#include "engine/scene/Engine.h"
#include "engine/store/SaveStore.h"
#include "engine/store/Scramble.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mk {
namespace {
namespace fs = std::filesystem;

// Writes a few keys each frame, noting what the file held right after its writes.
struct Writer : Component {
    SaveStore* store = nullptr;
    fs::path file;
    int frame = 0;
    std::vector<std::string> seenMidFrame;
    void update() override {
        ++frame;
        store->writeInt("Level", frame);
        store->writeString("Relic_" + std::to_string(frame % 3), std::to_string(frame));
        store->writeBool("isFear", frame % 2 == 1);
        seenMidFrame.push_back(test::readBytes(file));
    }
};

class SaveStoreFrameTest : public ::testing::Test {
  protected:
    SaveStoreConfig config(const fs::path& folder) const { return test::storeConfigIn(folder); }
    void SetUp() override { SaveStore::shared().start(config(framed.path())); }
    void TearDown() override { SaveStore::shared().start(config(spare.path())); } // off the deleted folder
    test::TempFolder framed, immediate, spare;
    HeadlessHost host;
    Engine engine{host};
};

TEST_F(SaveStoreFrameTest, AFramesWritesReachTheFileTogetherAtItsEnd) {
    SaveStore& store = SaveStore::shared();
    auto object = std::make_unique<SceneObject>("writer");
    Writer& writer = object->addComponent<Writer>();
    writer.store = &store;
    writer.file = framed.path() / "Murkhold.txt";
    engine.spawn(std::move(object));

    // The same writes on a store that saves each at once, outside any frame.
    SaveStore each;
    each.start(config(immediate.path()));
    std::string before = test::readBytes(writer.file);
    for (int frame = 1; frame <= 4; ++frame) {
        host.step(engine);
        each.writeInt("Level", frame);
        each.writeString("Relic_" + std::to_string(frame % 3), std::to_string(frame));
        each.writeBool("isFear", frame % 2 == 1);
        ASSERT_EQ(writer.seenMidFrame.size(), size_t(frame));
        EXPECT_EQ(writer.seenMidFrame.back(), before) << "frame " << frame << ": saved before its end";
        const std::string after = test::readBytes(writer.file);
        EXPECT_EQ(after, test::readBytes(immediate.path() / "Murkhold.txt")) << "frame " << frame;
        EXPECT_FALSE(store.hasUnsavedChanges());
        before = after;
    }

    // Outside a frame a write saves at once, as before.
    store.writeInt("Gold", 7);
    each.writeInt("Gold", 7);
    EXPECT_EQ(test::readBytes(writer.file), test::readBytes(immediate.path() / "Murkhold.txt"));
}

TEST_F(SaveStoreFrameTest, BuildingASceneSavesOnceWithEveryKeyItWrote) {
    const fs::path file = framed.path() / "Murkhold.txt";
    const std::string before = test::readBytes(file);
    std::string midBuild;
    engine.registerScene(7, [&](Engine&) {
        for (int i = 0; i < 50; ++i)
            SaveStore::shared().writeInt("Key" + std::to_string(i), i);
        midBuild = test::readBytes(file);
    });
    engine.loadSceneNow(7);
    EXPECT_EQ(midBuild, before);
    EXPECT_FALSE(SaveStore::shared().hasUnsavedChanges());
    const std::string text = unscrambleText(test::readBytes(file), toUtf16Units("Gloomwarden")).value_or("");
    EXPECT_NE(text.find(R"({"Key":"Key0","Value":0})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"Key":"Key49","Value":49})"), std::string::npos) << text;
}

} // namespace
} // namespace mk
