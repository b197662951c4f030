#pragma once
// The synthesiser's description of a clip, read and checked from JSON before anything is rendered.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// A slow sine that wobbles pitch (depth in semitones) or loudness (depth 0..1).
struct Wobble {
    double rate = 0; // Hz; 0 = off
    double depth = 0;
};

// One voice of a clip: an oscillator or noise, a pitch sweep, filters, and an envelope. In an instrument
// the note gives the pitch and the length: there `freq` (if given) is a fixed pitch that every note
// plays, and `duration` (if given) a fixed length; otherwise a note lasts its beats plus its release.
struct LayerSpec {
    Wave wave = Wave::Sine;
    double freq = 0;      // Hz; for noise the sample-and-hold rate (0 = a new value every sample)
    double freqEnd = 0;   // Hz reached by an exponential sweep; 0 = no absolute sweep
    double bend = 0;      // semitones swept when freqEnd is not given (instruments use this)
    double sweepTime = 0; // seconds the sweep takes; 0 = the whole layer
    double start = 0;     // seconds from the start of the clip (or of the note)
    double duration = 0;  // seconds, envelope included
    double attack = 0.005, decay = 0, sustain = 1, release = 0.02; // seconds, except sustain (level)
    double volume = 1;
    double duty = 0.5;     // square waves: share of the cycle spent high
    double detune = 0;     // cents
    double ratio = 1;      // instruments: frequency as a multiple of the note's
    double lowpass = 0;    // cutoff in Hz; 0 = off
    double lowpassEnd = 0; // cutoff reached at the layer's end; 0 = fixed
    double resonance = 0.707;
    double highpass = 0; // cutoff in Hz; 0 = off
    Wobble vibrato;
    Wobble tremolo;
};

// A note or chord of a track, in beats from the loop's start.
struct NoteEvent {
    double beat = 0;
    double beats = 0;
    std::vector<double> freqs; // one per chord tone (at most kMaxChordTones); empty for a rest
    double velocity = 1;
};

struct TrackSpec {
    std::vector<LayerSpec> instrument; // layers played for each chord tone
    double volume = 1;
    std::vector<NoteEvent> notes;
};

// A seamless loop: tempo and bars fix its length; notes ringing past the end wrap to the start.
struct MusicSpec {
    double tempo = 120; // beats per minute
    int beatsPerBar = 4;
    int bars = 0;
    std::vector<TrackSpec> tracks;
    double beats() const { return double(beatsPerBar) * bars; }
    double seconds() const { return beats() * 60.0 / tempo; }
};

struct ClipSpec {
    double peak = 0.9; // the loudest sample after normalising
    bool isMusic = false;
    std::vector<LayerSpec> layers; // sound effects
    MusicSpec music;               // music loops
};

// Reads a clip; false, with the reason in `problem`, when the description cannot be played.
bool parseClipSpec(const nlohmann::json& spec, ClipSpec& out, std::string& problem);

// Frequency of a note name such as "A4", "C#3" or "Eb2"; 0 when the name is not a note.
double noteFrequency(std::string_view name);

// Longest clip the synthesiser accepts, so a typo cannot ask for gigabytes.
inline constexpr double kMaxClipSeconds = 120.0;

// Most tones one chord may hold (they share one filter and envelope when rendered).
inline constexpr std::size_t kMaxChordTones = 8;

// Most layers of a sound or an instrument, tracks and instruments of a music loop, and notes of one
// track (repeats counted): each is rendered sample by sample, so each is bounded.
inline constexpr std::size_t kMaxLayers = 32;
inline constexpr std::size_t kMaxTracks = 16;
inline constexpr std::size_t kMaxInstruments = 32;
inline constexpr std::size_t kMaxNotesPerTrack = 4096;

} // namespace mk
