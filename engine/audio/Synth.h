#pragma once
// Turns the sound descriptions of the content into samples at start-up, so the game ships no audio files.
//
// A sound is a list of layers mixed together; each layer is one oscillator (sine, square, triangle,
// saw) or noise, with an optional exponential pitch sweep, filters, vibrato and tremolo, shaped by an
// attack-decay-sustain-release envelope that ends with the layer. A music loop is a tempo, a number of
// bars, named instruments (lists of layers without pitch) and tracks of notes in beats; notes that
// ring past the end of the loop wrap round to its start, so the loop joins without a seam.
//
// Rendering is deterministic: noise comes from a fixed-seed generator of its own. Every clip is
// normalised to its "peak" (0.9 unless given) and clamped to -1..1; every layer fades in and out over
// at least 1.5 ms and sounds get a 2 ms fade at both ends, so nothing clicks.
#include "engine/platform/Host.h"
#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace mk {

// Renders one clip description; on a bad description logs why and returns a clip without samples.
ClipData synthesize(const nlohmann::json& clipSpec, int sampleRate = 44100);

// All the clips of a sounds file together last at most this long, so the samples held stay bounded.
inline constexpr double kMaxLibrarySeconds = 600.0;

// Renders every clip of a sounds file ({"clips": {name: description}}), keyed by name. A clip that
// cannot be rendered, or would take the clips past kMaxLibrarySeconds, is logged with its name and the
// problem and left out; an unreadable file gives
// an empty map. OnFirstPlay checks every description now and leaves each clip's samples to be made
// by its `render` when a device first plays it (a game without a sound card makes none).
enum class Render { Now, OnFirstPlay };
std::map<std::string, ClipData> loadClips(const std::filesystem::path& soundsJson, int sampleRate = 44100,
                                          Render when = Render::Now);

} // namespace mk
