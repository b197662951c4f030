#pragma once
// What the tests of the game's scenes share: the data folder the scenes' own store set-up opens, and
// the player's pointer, the sounds heard and the texts shown, read the way a player meets them.
#include "backends/headless/HeadlessHost.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/PictureCatalog.h"
#include "game/support/ProgramSettings.h"
#include <algorithm>
#include <filesystem>
#include <string>

namespace mk::test {

// Points the program's data folder at a test's folder, and puts it and the picture list (the scenes
// read the game's own list into it) back when the test ends.
class GameDataFolder {
  public:
    explicit GameDataFolder(const std::filesystem::path& folder)
        : previousFolder_(ProgramSettings::shared().dataFolder), previousPictures_(PictureCatalog::shared()) {
        ProgramSettings::shared().dataFolder = folder;
    }
    ~GameDataFolder() {
        ProgramSettings::shared().dataFolder = previousFolder_;
        PictureCatalog::shared() = previousPictures_;
    }
    GameDataFolder(const GameDataFolder&) = delete;
    GameDataFolder& operator=(const GameDataFolder&) = delete;

  private:
    std::filesystem::path previousFolder_;
    PictureCatalog previousPictures_;
};

// Where an object's centre lies on the screen (the headless window is the canvas).
inline Vec2 onScreen(const SceneObject& object) {
    const Vec3 at = object.position();
    return Engine::worldToCanvas({at.x, at.y});
}

// A press and release of the pointer over the same place, a frame each: a player's click or tap.
inline void tapAt(HeadlessHost& host, Engine& engine, Vec2 at) {
    host.movePointer(at);
    host.step(engine);
    host.pressPointer(at);
    host.step(engine);
    host.releasePointer(at);
    host.step(engine);
}

// How often a clip of that name was played since the last clear.
inline int timesPlayed(const HeadlessHost& host, const std::string& clip) {
    return int(std::count_if(host.sounds().begin(), host.sounds().end(),
                             [&](const PlayedSound& s) { return s.clip == clip; }));
}

// A key's text in the current language, its line breaks made real; the key itself when it has none.
inline std::string localized(const std::string& key) {
    auto text = localization().lookup(key);
    return text ? replaceLineBreaks(*text) : key;
}

} // namespace mk::test
