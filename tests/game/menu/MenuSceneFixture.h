#pragma once
// Scene 0 as the game builds it, on the headless host with the real content: a fresh data folder
// the scene's own store set-up opens, a seeded generator, pointer clicks on the menu's controls and
// the save file read back from the disk.
#include "backends/headless/HeadlessHost.h"
#include "engine/math/Random.h"
#include "engine/scene/Engine.h"
#include "engine/store/SaveData.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreTestSupport.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/PictureCatalog.h"
#include "engine/ui/Text.h"
#include "game/menu/MainMenu.h"
#include "game/menu/SelectRelic.h"
#include "game/menu/Settings.h"
#include "game/scenes/GameScenes.h"
#include "game/support/ProgramSettings.h"
#include "game/support/SaveStoreSetup.h"
#include "game/support/SceneTestSupport.h"
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace mk::test {

class MenuSceneTest : public ::testing::Test {
  protected:
    MenuSceneTest() {
        SaveStore::shared().start(SaveStoreSetup::configFor(ProgramSettings::shared(), "Murkhold.txt"));
        Random::shared().seed(4242);
        registerGameScenes(engine);
    }
    ~MenuSceneTest() override { localization().setCurrentLanguage("English"); }

    static SaveStore& store() { return SaveStore::shared(); }

    // Builds scene 0 through the engine, finds its components and runs its first frame.
    void loadMenu() {
        engine.loadSceneNow(scenes::kMainMenu);
        findComponents();
        host.step(engine);
    }
    void findComponents() {
        SceneObject* menuObject = engine.find("MainMenu");
        SceneObject* settingsObject = engine.find("Settings");
        ASSERT_NE(menuObject, nullptr);
        ASSERT_NE(settingsObject, nullptr);
        menu = menuObject->getComponent<MainMenu>();
        settings = settingsObject->getComponent<Settings>();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(settings, nullptr);
        relic = menu->windowRelic->getComponent<SelectRelic>();
        ASSERT_NE(relic, nullptr);
    }

    // A press and release of the pointer over the object, a frame each, as a player's click.
    void click(const SceneObject& object) { tapAt(host, engine, onScreen(object)); }
    void click(const Ref<SceneObject>& object) {
        ASSERT_TRUE(object);
        click(*object);
    }
    // The control of that name inside a window.
    SceneObject& control(const Ref<SceneObject>& window, const std::string& name) {
        SceneObject* found = window ? window->findChild(name) : nullptr;
        if (!found) {
            ADD_FAILURE() << "no control " << name;
            static SceneObject none("none");
            return none;
        }
        return *found;
    }
    void clickIn(const Ref<SceneObject>& window, const std::string& name) { click(control(window, name)); }

    // Sounds played since the last clear, by clip name.
    int soundsNamed(const std::string& clipName) const { return timesPlayed(host, clipName); }

    static std::string textIn(const std::string& language, const std::string& key) {
        const LocalizationTable::Texts* texts = localization().texts(language);
        if (!texts) return key;
        auto it = texts->find(key);
        return it == texts->end() ? key : it->second;
    }

    // The save file as it lies on the disk, unscrambled and parsed; a file that is not a save fails the test.
    SaveData savedFile() const {
        SaveData data;
        std::string error;
        if (!decodeSaveAt(store().config().fullPath(), ProgramSettings::shared().scrambleKey, data, error))
            ADD_FAILURE() << "the save file " << error;
        return data;
    }

    TempFolder folder;
    HeadlessHost host{folder.path()};
    Engine engine{host};
    GameDataFolder dataFolder{folder.path()};
    MainMenu* menu = nullptr;
    Settings* settings = nullptr;
    SelectRelic* relic = nullptr;
};

} // namespace mk::test
