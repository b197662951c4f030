#pragma once
// A headless engine on a fresh data folder with the shared save store started there, and small
// builders for the support components' tests.
#include "backends/headless/HeadlessHost.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreTestSupport.h"
#include "game/support/DestroyAfterTime.h"
#include "game/support/ObjectPool.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace mk::test {

// Starts the shared save store on `folder`, unscrambled so failures read plainly.
inline void startTestStore(const std::filesystem::path& folder,
                           const std::string& fileName = "Murkhold.txt") {
    SaveStoreConfig config;
    config.folder = folder;
    config.fileName = fileName;
    config.autoSave = true;
    config.scramble = false;
    SaveStore::shared().start(config);
}

class SupportTest : public ::testing::Test {
  protected:
    SupportTest() { startTestStore(folder.path()); }

    // A root object carrying one component; returns the component.
    template <class T> T& spawnWith(const std::string& name) {
        auto object = std::make_unique<SceneObject>(name);
        T& component = object->addComponent<T>();
        engine.spawn(std::move(object));
        return component;
    }

    TempFolder folder;
    HeadlessHost host{folder.path()};
    Engine engine{host};
};

// A clip of exactly `seconds` (100 samples a second).
inline AudioClip makeClip(const std::string& name, float seconds) {
    auto data = std::make_shared<ClipData>();
    data->name = name;
    data->sampleRate = 100;
    data->samples.assign(std::size_t(seconds * 100.0f + 0.5f), 0.25f);
    return data;
}

// The sound object of the scenes: a source routed to "Effects" and the timer that hands it back.
inline Prefab soundTemplate(const std::string& name = "Sound") {
    return Prefab(name, [] {
        auto object = std::make_unique<SceneObject>();
        object->addComponent<AudioSource>().output = MixerGroup{"Effects"};
        object->addComponent<DestroyAfterTime>();
        return object;
    });
}

inline ObjectCache cacheOf(const Prefab& templ, int size) {
    ObjectCache cache;
    cache.template_ = templ;
    cache.cacheSize = size;
    return cache;
}

} // namespace mk::test
