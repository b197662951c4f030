#pragma once
// The game's synthesised sounds and music, read once per process from content/sounds.json and
// handed out by name, so every scene shares the same clips; each is synthesised when first played.
#include "engine/audio/AudioSource.h"
#include <filesystem>
#include <string>

namespace mk {

// Reads every clip of the sounds file, once per process; later calls keep the clips already made.
// Returns how many clips the library holds.
int loadClipLibrary(const std::filesystem::path& soundsJson);

// True once the library has been loaded (even if the file held nothing usable).
bool clipLibraryLoaded();

// The clip of that name. Loads the library from the running engine's content folder if nobody has
// yet. An unknown name is logged (once per name) and gives a silent clip of no length.
const AudioClip& clip(const std::string& name);

} // namespace mk
