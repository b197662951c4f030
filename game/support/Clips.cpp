/*
 * Holds one process-wide table of clips, filled at most once and looked up by name. A lookup can
 * trigger the load itself, and names it cannot find share a single silent clip.
 */
#include "game/support/Clips.h"
#include "engine/audio/Synth.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include <map>
#include <set>

namespace mk {
namespace {

struct ClipLibrary {
    bool loaded = false;
    std::map<std::string, AudioClip, std::less<>> clips;
    std::set<std::string, std::less<>> reportedMissing; // each unknown name is logged once
};

// Built on first use, so it is ready even for a call made during static initialisation.
ClipLibrary& library() {
    static ClipLibrary lib;
    return lib;
}

const AudioClip& silentClip() {
    static const AudioClip silent = std::make_shared<const ClipData>();
    return silent;
}

} // namespace

int loadClipLibrary(const std::filesystem::path& soundsJson) {
    ClipLibrary& lib = library();
    if (lib.loaded) return int(lib.clips.size());
    // Set before reading, so a file that yields nothing is not read again on every lookup.
    lib.loaded = true;
    // Each sound is synthesised when a device first plays it, so starting costs only the reading.
    for (auto& [name, data] : loadClips(soundsJson, 44100, Render::OnFirstPlay)) {
        data.name = name;
        lib.clips.emplace(name, std::make_shared<const ClipData>(std::move(data)));
    }
    logInfo("sounds: " + std::to_string(lib.clips.size()) + " clips read from " + soundsJson.string());
    return int(lib.clips.size());
}

bool clipLibraryLoaded() {
    return library().loaded;
}

// The reference stays valid: entries are never removed, and a std::map does not move them when
// others are added.
const AudioClip& clip(const std::string& name) {
    ClipLibrary& lib = library();
    // Without a running engine the library stays unloaded, and a later lookup can still load it.
    if (!lib.loaded && Engine::hasCurrent())
        loadClipLibrary(Engine::current().platform().contentDir() / "sounds.json");
    if (auto it = lib.clips.find(name); it != lib.clips.end()) return it->second;
    // insert reports true only for a name not yet in the set, which limits the warning to its
    // first lookup.
    if (lib.reportedMissing.insert(name).second)
        logWarning("sounds: no clip named \"" + name + "\"; it plays as silence");
    return silentClip();
}

} // namespace mk
