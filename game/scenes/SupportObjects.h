#pragma once
// The support objects a scene of the game carries: the save store's set-up (first of all), the sound
// manager with its object pool and sound template, the music object "MainMusic", the achievements
// object "SteamAchivements", and, where wanted, the frame-rate readout and the virtual cursor.
#include <filesystem>
#include <string>

namespace mk {

class Engine;
class SoundManager;

// The texts of every language, the picture list and the sounds, read once per process from the
// content folder. It needs no host: the program reads it while its window opens.
void loadSharedContent(const std::filesystem::path& contentDir);
// The same, from the content folder of the engine's host.
void loadSharedGameData(Engine& engine);

// Starts the save store; spawned before anything that reads or writes it.
void spawnSaveStoreSetup(Engine& engine);

// The sound manager, the pool that keeps its sound objects ready, and their template.
SoundManager& spawnSound(Engine& engine);

// The scene's music player "MainMusic", looping the clip of that name; the first one is kept.
void spawnMusic(Engine& engine, const std::string& clipName);

// The achievements object "SteamAchivements"; the first one is kept.
void spawnAchievements(Engine& engine);

// The frame-rate readout in a corner, over everything.
void spawnFrameRateReadout(Engine& engine);

// The game's own cursor object with the component that keeps it and the platform's pointer hidden.
void spawnVirtualCursor(Engine& engine);

// The readout when the program settings ask for it, the cursor on phones and tablets.
void spawnOptionalSupport(Engine& engine);

} // namespace mk
