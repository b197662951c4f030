/*
 * Turns a JSON clip description into a checked ClipSpec, stopping at the first problem and saying
 * where it was found. parseClipSpec picks the path by member: "tracks" leads to readMusic,
 * otherwise "layers" leads to readLayers. Music reads its instruments first, because readTrack
 * copies an instrument's layers into the track, and then lays the notes end to end against the
 * loop's length. A Reader wraps one JSON object and shares the caller's problem string; that
 * string being empty is the sign of success, so it must be empty when reading starts.
 */
#include "engine/audio/SynthParams.h"
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>

namespace mk {
namespace {

using nlohmann::json;

std::string inQuotes(std::string_view s) {
    std::string r(1, '"');
    r.append(s);
    r.push_back('"');
    return r;
}

std::string numberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Reads members of one JSON object, remembering the first problem with where it was found.
class Reader {
  public:
    // Keeps references to the object and the problem string, so both must outlive the Reader.
    // Readers made on the same string see each other's failures.
    Reader(const json& object, std::string where, std::string& problem)
        : object_(object), where_(std::move(where)), problem_(problem) {}

    bool ok() const { return problem_.empty(); }

    // Only the first failure is kept, so later checks that trip over a fallback value cannot hide
    // the real cause. An empty place adds no prefix.
    void fail(const std::string& what) {
        if (problem_.empty()) problem_ = where_.empty() ? what : where_ + ": " + what;
    }

    // Every member must be one of `known`, so a misspelt name is caught instead of ignored.
    void onlyMembers(std::initializer_list<std::string_view> known) {
        if (!ok()) return;
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            bool found = false;
            for (auto k : known)
                found = found || k == it.key();
            if (!found) return fail("unknown member " + inQuotes(it.key()));
        }
    }

    bool has(const char* key) const { return object_.contains(key); }

    // A number in [lo, hi]; `fallback` when absent and not required.
    double number(const char* key, double fallback, double lo, double hi, bool required = false) {
        // After a failure each read just hands back its fallback, so callers can list many reads
        // in a row and test ok() once at the end.
        if (!ok()) return fallback;
        if (!object_.contains(key)) {
            if (required) fail("missing " + inQuotes(key));
            return fallback;
        }
        const json& v = object_.at(key);
        if (!v.is_number()) {
            fail(inQuotes(key) + " must be a number");
            return fallback;
        }
        double d = v.get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) {
            fail(inQuotes(key) + " must be from " + numberText(lo) + " to " + numberText(hi) + " (got " +
                 numberText(d) + ")");
            return fallback;
        }
        return d;
    }

    // Like number(), but the value must be strictly above zero.
    double positive(const char* key, double fallback, double hi, bool required = false) {
        double d = number(key, fallback, 0, hi, required);
        // number() lets 0 through, so zero is refused here. The contains test spares an absent
        // member, whose fallback may itself be 0. The refused value is still returned, so ok()
        // must be checked before it is used.
        if (ok() && object_.contains(key) && d <= 0)
            fail(inQuotes(key) + " must be above 0 (got " + numberText(d) + ")");
        return d;
    }

    // Either a number of Hz or a note name such as "A4".
    double frequency(const char* key, bool required) {
        if (!ok()) return 0;
        if (object_.contains(key) && object_.at(key).is_string()) {
            const auto& name = object_.at(key).get_ref<const std::string&>();
            // Names skip the 20000 Hz limit but cannot pass it: the highest spelling, B#9, is
            // about 16744 Hz.
            double f = noteFrequency(name);
            if (f <= 0) fail(inQuotes(key) + ": unknown note " + inQuotes(name));
            return f;
        }
        return positive(key, 0, 20000, required);
    }

    const json& object() const { return object_; }

  private:
    const json& object_;
    std::string where_;
    std::string& problem_;
};

bool readWave(Reader& r, Wave& wave) {
    if (!r.has("wave")) {
        r.fail("missing \"wave\"");
        return false;
    }
    const json& v = r.object().at("wave");
    static const std::map<std::string, Wave, std::less<>> names = {{"sine", Wave::Sine},
                                                                   {"square", Wave::Square},
                                                                   {"triangle", Wave::Triangle},
                                                                   {"saw", Wave::Saw},
                                                                   {"noise", Wave::Noise}};
    // A value that is not a string ends up with the unknown names, and is then printed as JSON.
    auto it = v.is_string() ? names.find(v.get_ref<const std::string&>()) : names.end();
    if (it == names.end()) {
        r.fail("unknown wave " + (v.is_string() ? inQuotes(v.get_ref<const std::string&>()) : v.dump()) +
               " (sine, square, triangle, saw or noise)");
        return false;
    }
    wave = it->second;
    return true;
}

void readWobble(Reader& parent, const char* key, double maxDepth, Wobble& out) {
    if (!parent.ok() || !parent.has(key)) return;
    const json& v = parent.object().at(key);
    if (!v.is_object()) return parent.fail(inQuotes(key) + " must be an object {\"rate\", \"depth\"}");
    // A separate string lets the inner Reader start clean with its own place; handing the result
    // to the parent puts the outer place in front, as in "layer 1: vibrato: missing "rate"".
    std::string problem;
    Reader r(v, key, problem);
    r.onlyMembers({"rate", "depth"});
    out.rate = r.number("rate", 0, 0, 100, true);
    out.depth = r.number("depth", 0, 0, maxDepth, true);
    if (!r.ok()) parent.fail(problem);
}

// An effect layer needs its own pitch and length; an instrument layer takes them from the note.
bool readLayer(const json& v, const std::string& where, bool forInstrument, LayerSpec& out,
               std::string& problem) {
    if (!v.is_object()) {
        problem = where + ": must be an object";
        return false;
    }
    Reader r(v, where, problem);
    r.onlyMembers({"wave",   "freq",    "freqEnd",    "bend",      "sweepTime", "start",   "duration",
                   "attack", "decay",   "sustain",    "release",   "volume",    "duty",    "detune",
                   "ratio",  "lowpass", "lowpassEnd", "resonance", "highpass",  "vibrato", "tremolo"});
    if (!r.ok() || !readWave(r, out.wave)) return false;
    // Noise can do without a frequency, which then stays 0; an instrument layer without one
    // follows the note.
    bool needsPitch = !forInstrument && out.wave != Wave::Noise;
    out.freq = r.frequency("freq", needsPitch);
    out.freqEnd = r.frequency("freqEnd", false);
    out.bend = r.number("bend", 0, -96, 96);
    out.sweepTime = r.number("sweepTime", 0, 0, kMaxClipSeconds);
    out.start = r.number("start", 0, 0, kMaxClipSeconds);
    out.duration = r.positive("duration", 0, kMaxClipSeconds, !forInstrument);
    // Where the fallback is the field's own value, the default written in LayerSpec applies, so
    // change such defaults there.
    out.attack = r.number("attack", out.attack, 0, kMaxClipSeconds);
    out.decay = r.number("decay", out.decay, 0, kMaxClipSeconds);
    out.sustain = r.number("sustain", out.sustain, 0, 1);
    out.release = r.number("release", out.release, 0, kMaxClipSeconds);
    out.volume = r.number("volume", out.volume, 0, 10);
    out.duty = r.number("duty", out.duty, 0.01, 0.99);
    out.detune = r.number("detune", 0, -2400, 2400);
    out.ratio = r.positive("ratio", 1, 64);
    out.lowpass = r.positive("lowpass", 0, 40000);
    out.lowpassEnd = r.positive("lowpassEnd", 0, 40000);
    out.resonance = r.number("resonance", out.resonance, 0.1, 20);
    out.highpass = r.positive("highpass", 0, 40000);
    readWobble(r, "vibrato", 24, out.vibrato);
    readWobble(r, "tremolo", 1, out.tremolo);
    // A cutoff sweep needs a starting point, and a lowpass of 0 means off.
    if (r.ok() && out.lowpassEnd > 0 && out.lowpass <= 0) r.fail("\"lowpassEnd\" needs a \"lowpass\"");
    // The separate limits are not enough: a start of 100 and a duration of 30 each pass, but end
    // at 130 s. Instrument layers are exempt, since their length can depend on the note.
    if (r.ok() && !forInstrument && out.start + out.duration > kMaxClipSeconds)
        r.fail("ends after " + numberText(kMaxClipSeconds) + " s, the longest clip allowed");
    return r.ok();
}

bool readLayers(const json& v, const std::string& where, bool forInstrument, std::vector<LayerSpec>& out,
                std::string& problem) {
    // An instrument may be one bare layer object instead of a list; wrapping it lets the code
    // below see a list either way. `one` has to live as long as `list`, which may refer to it.
    const json one = json::array({v});
    const json& list = v.is_object() && forInstrument ? one : v;
    if (!list.is_array() || list.empty()) {
        problem = where + " must be a non-empty list of layers";
        return false;
    }
    if (list.size() > kMaxLayers) {
        problem = where + "s: " + std::to_string(list.size()) + " layers, more than the " +
                  std::to_string(kMaxLayers) + " a sound may have";
        return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        LayerSpec layer;
        if (!readLayer(list[i], where + " " + std::to_string(i + 1), forInstrument, layer, problem))
            return false;
        out.push_back(layer);
    }
    return true;
}

// A note is ["C3", beats] or ["C3", beats, velocity]; "C3+Eb3+G3" is a chord, "rest" is silence.
bool readNote(const json& v, const std::string& where, NoteEvent& out, std::string& problem) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3 || !v[0].is_string() || !v[1].is_number()) {
        problem = where + ": must be [note, beats] or [note, beats, velocity]";
        return false;
    }
    out.beats = v[1].get<double>();
    if (!(out.beats > 0) || out.beats > 1024) {
        problem = where + ": beats must be above 0 (got " + numberText(out.beats) + ")";
        return false;
    }
    if (v.size() == 3) {
        // A velocity that is not a number becomes -1, which the range test below refuses with the
        // same message. Without a third element the default of 1 stays.
        out.velocity = v[2].is_number() ? v[2].get<double>() : -1;
        if (!(out.velocity >= 0 && out.velocity <= 4)) {
            problem = where + ": velocity must be a number from 0 to 4";
            return false;
        }
    }
    const auto& text = v[0].get_ref<const std::string&>();
    // A rest keeps its beats but has no frequencies, which is how readTrack tells it from a note.
    // Inside a chord "rest" is looked up as a note and refused.
    if (text == "rest") return true;
    std::size_t begin = 0;
    // `<=` gives one more pass after a trailing +, so "C3+" yields an empty name and fails instead
    // of passing as C3. For "C3+Eb3" the names start at 0 and 3, then begin becomes 7, past the
    // size of 6, and the loop ends.
    while (begin <= text.size()) {
        std::size_t end = text.find('+', begin);
        if (end == std::string::npos) end = text.size();
        std::string_view name(text.data() + begin, end - begin);
        double f = noteFrequency(name);
        if (f <= 0) {
            problem = where + ": unknown note " + inQuotes(name);
            return false;
        }
        out.freqs.push_back(f);
        begin = end + 1;
    }
    if (out.freqs.size() > kMaxChordTones) {
        problem = where + ": a chord holds at most " + std::to_string(kMaxChordTones) + " notes";
        return false;
    }
    return true;
}

bool readTrack(const json& v, const std::string& where,
               const std::map<std::string, std::vector<LayerSpec>>& instruments, double loopBeats,
               TrackSpec& out, std::string& problem) {
    if (!v.is_object()) {
        problem = where + ": must be an object";
        return false;
    }
    Reader r(v, where, problem);
    r.onlyMembers({"instrument", "volume", "repeat", "notes"});
    out.volume = r.number("volume", 1, 0, 10);
    double repeat = r.number("repeat", 1, 1, 1024);
    if (!r.ok()) return false;
    if (repeat != std::floor(repeat)) {
        r.fail("\"repeat\" must be a whole number");
        return false;
    }
    const json* name = v.contains("instrument") ? &v.at("instrument") : nullptr;
    if (!name || !name->is_string()) {
        r.fail("missing \"instrument\"");
        return false;
    }
    auto inst = instruments.find(name->get<std::string>());
    if (inst == instruments.end()) {
        r.fail("unknown instrument " + inQuotes(name->get<std::string>()));
        return false;
    }
    // Copied, since the map of instruments is local to readMusic and gone once the clip is read.
    out.instrument = inst->second;
    if (!v.contains("notes") || !v.at("notes").is_array() || v.at("notes").empty()) {
        r.fail("\"notes\" must be a non-empty list");
        return false;
    }
    const json& notes = v.at("notes");
    // Runs on across repeats. Four one-beat notes with a repeat of 4 fill a 16-beat loop exactly;
    // a repeat of 5 fails at the note that reaches 17. A track shorter than the loop is accepted.
    double beat = 0;
    for (int rep = 0; rep < int(repeat); ++rep) {
        for (std::size_t i = 0; i < notes.size(); ++i) {
            NoteEvent note;
            if (!readNote(notes[i], where + ", note " + std::to_string(i + 1), note, problem)) return false;
            note.beat = beat;
            // Lengths such as thirds of a beat add up with rounding error, which the tiny margin
            // in the test below absorbs.
            beat += note.beats;
            // Checked as it grows, so a long list repeated many times never builds in memory.
            if (beat > loopBeats + 1e-9) {
                r.fail("runs " + numberText(beat) + " beats or more, longer than the loop's " +
                       numberText(loopBeats));
                return false;
            }
            // Rests have already moved the position on; they are not stored and do not count
            // towards the note limit.
            if (note.freqs.empty()) continue;
            if (out.notes.size() == kMaxNotesPerTrack) {
                r.fail("holds more than " + std::to_string(kMaxNotesPerTrack) + " notes, repeats counted");
                return false;
            }
            out.notes.push_back(std::move(note));
        }
    }
    return true;
}

bool readMusic(const json& spec, ClipSpec& out, std::string& problem) {
    Reader r(spec, "", problem);
    r.onlyMembers({"about", "peak", "tempo", "beatsPerBar", "bars", "instruments", "tracks"});
    out.isMusic = true;
    out.peak = r.positive("peak", out.peak, 1);
    MusicSpec& m = out.music;
    m.tempo = r.positive("tempo", 0, 1000, true);
    m.beatsPerBar = int(r.number("beatsPerBar", 4, 1, 32));
    m.bars = int(r.number("bars", 0, 1, 1024, true));
    // Must come before seconds(): a missing or bad tempo leaves 0 here, and seconds() divides by
    // it.
    if (!r.ok()) return false;
    if (m.seconds() > kMaxClipSeconds) {
        r.fail("lasts " + numberText(m.seconds()) + " s, longer than " + numberText(kMaxClipSeconds) + " s");
        return false;
    }
    if (!spec.contains("instruments") || !spec.at("instruments").is_object()) {
        r.fail("missing \"instruments\" (an object of named instruments)");
        return false;
    }
    if (spec.at("instruments").size() > kMaxInstruments) {
        r.fail("has " + std::to_string(spec.at("instruments").size()) + " instruments, more than " +
               std::to_string(kMaxInstruments));
        return false;
    }
    std::map<std::string, std::vector<LayerSpec>> instruments;
    // Every instrument is checked, whether a track uses it or not.
    for (auto it = spec.at("instruments").begin(); it != spec.at("instruments").end(); ++it) {
        if (!readLayers(it.value(), "instrument " + inQuotes(it.key()) + " layer", true,
                        instruments[it.key()], problem))
            return false;
    }
    // at() cannot miss here, because parseClipSpec comes this way only when "tracks" exists.
    const json& tracks = spec.at("tracks");
    if (!tracks.is_array() || tracks.empty()) {
        r.fail("\"tracks\" must be a non-empty list");
        return false;
    }
    if (tracks.size() > kMaxTracks) {
        r.fail("has " + std::to_string(tracks.size()) + " tracks, more than " + std::to_string(kMaxTracks));
        return false;
    }
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        TrackSpec track;
        if (!readTrack(tracks[i], "track " + std::to_string(i + 1), instruments, m.beats(), track, problem))
            return false;
        m.tracks.push_back(std::move(track));
    }
    return true;
}

} // namespace

double noteFrequency(std::string_view name) {
    // Counted in semitones above C, because octave numbers change at C and not at A.
    static constexpr int semitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semitone = semitoneOfLetter[name[0] - 'A'];
    std::size_t i = 1;
    // An accidental may step outside 0 to 11: Cb4 gives -1 and ends up as 59, the same as B3.
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    bool negative = i < name.size() && name[i] == '-';
    if (negative) ++i;
    // Exactly one digit must remain and end the name, so "C10" and a bare "C#" give 0. The length
    // is tested first, which keeps name[i] from reading past the end.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return 0;
    int octave = (name[i] - '0') * (negative ? -1 : 1);
    // A4 gives (4 + 1) * 12 + 9 = 69, the reference of 440 Hz, and 12 steps more double the
    // frequency. Eb3 gives 51, about 155.6 Hz.
    int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool parseClipSpec(const nlohmann::json& spec, ClipSpec& out, std::string& problem) {
    // Both outputs are reset, so a caller may reuse them; after a failure `out` may be partly
    // filled.
    out = ClipSpec{};
    problem.clear();
    if (!spec.is_object()) {
        problem = "must be an object";
        return false;
    }
    // A clip with both members is read as music and refused there, since "layers" is not among the
    // members known to readMusic.
    if (spec.contains("tracks")) return readMusic(spec, out, problem);
    if (!spec.contains("layers")) {
        problem = "has neither \"layers\" (a sound) nor \"tracks\" (a music loop)";
        return false;
    }
    Reader r(spec, "", problem);
    r.onlyMembers({"about", "peak", "layers"});
    out.peak = r.positive("peak", out.peak, 1);
    // ok() is tested first because readLayers can write `problem` directly and would replace an
    // earlier reason.
    return r.ok() && readLayers(spec.at("layers"), "layer", false, out.layers, problem);
}

} // namespace mk
