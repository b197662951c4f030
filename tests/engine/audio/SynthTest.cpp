/*
 * Checks the synthesiser that turns JSON descriptions into samples, in three groups: the game's
 * own sounds, small descriptions built in the tests, and descriptions that must be refused. The
 * first group shares one parsed content file, one set of clips and the log lines of loading them,
 * and holds the clips against their descriptions. The second measures loudness, peak and pitch
 * with rms, peakOf and cycles rather than comparing with stored audio. The third expects nothing
 * rendered for the refused description and a warning that contains a given text.
 */
#include "engine/audio/Synth.h"
#include "engine/audio/SynthParams.h"
#include "engine/platform/Log.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sys/stat.h>

namespace mk {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const fs::path kSounds = fs::path(MURKHOLD_CONTENT_DIR) / "sounds.json";

// Root mean square of the samples from `from` up to but not including `to`. The end is cut to the
// clip's length, so the default covers everything, and an empty range gives 0 instead of a
// division by zero. The sum runs in double so that long clips lose little to rounding.
double rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// The largest distance from zero on either side; 0 for an empty clip.
float peakOf(const std::vector<float>& s) {
    float p = 0;
    for (float v : s)
        p = std::max(p, std::abs(v));
    return p;
}

// Upward zero crossings: the cycles of a plain tone.
int cycles(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    // Each sample is compared with the one before it, so the scan starts one past `from`. Going
    // from below zero to exactly zero counts, and staying at zero does not, so silence gives 0
    // cycles.
    for (std::size_t i = from + 1; i < std::min(to, s.size()); ++i)
        n += s[i - 1] < 0 && s[i] >= 0;
    return n;
}

// A folder of its own under the system's temporary folder, removed afterwards.
struct TempDir {
    fs::path path;
    TempDir() {
        std::random_device rd;
        // The random number keeps test processes that run at the same time out of each other's
        // folders.
        path = fs::temp_directory_path() / ("murkhold-synth-" + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~TempDir() {
        // The error code version of remove_all reports a failure without throwing, which matters
        // in a destructor: an exception leaving it would end the whole test run.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path write(const std::string& text) const {
        auto file = path / "sounds.json";
        std::ofstream(file) << text;
        return file;
    }
};

// ---- The game's own sounds ------------------------------------------------------------------

class ContentSounds : public ::testing::Test {
  protected:
    // Runs once before the tests of this suite, so the clips are rendered here a single time and
    // the tests must only read them.
    static void SetUpTestSuite() {
        std::ifstream in(kSounds);
        // With exceptions turned off, bad JSON gives a discarded value instead of a throw;
        // EveryClipLoadsWithoutAComplaint reports that through its is_object check.
        doc = new json(json::parse(in, nullptr, false));
        // The capture has to exist before loadClips runs to catch its warnings, and it ends with
        // this function, so the lines are copied out for the tests.
        LogCapture log;
        clips = new std::map<std::string, ClipData>(loadClips(kSounds));
        logged = new std::vector<std::string>(log.lines());
    }
    static void TearDownTestSuite() {
        delete doc;
        delete clips;
        delete logged;
    }
    // The result is const, and looking up a name in a const json object does not add it: the name
    // must be there already. The tests below look up names of loaded clips, which come from this
    // same file.
    static const json& specs() { return (*doc)["clips"]; }
    static inline json* doc = nullptr;
    static inline std::map<std::string, ClipData>* clips = nullptr;
    static inline std::vector<std::string>* logged = nullptr;
};

// Clips made on first play: nothing is synthesised while loading, each knows its length
// beforehand, and what it makes later is exactly what loading at once would have made.
TEST_F(ContentSounds, ClipsMadeOnFirstPlayMatchTheOnesMadeAtOnce) {
    const auto deferred = loadClips(kSounds, 44100, Render::OnFirstPlay);
    ASSERT_EQ(deferred.size(), clips->size());
    for (const auto& [name, clip] : deferred) {
        const ClipData& made = clips->at(name);
        // No samples yet, but a render function instead; length() must still answer correctly, as
        // it is compared before render() is called. The last check is exact equality, so both ways
        // of loading have to produce the same values, noise included.
        EXPECT_TRUE(clip.samples.empty()) << name;
        ASSERT_TRUE(clip.render) << name;
        EXPECT_EQ(clip.name, name);
        EXPECT_EQ(clip.sampleRate, made.sampleRate) << name;
        EXPECT_EQ(clip.length(), made.length()) << name;
        EXPECT_EQ(clip.render(), made.samples) << name;
    }
}

TEST_F(ContentSounds, EveryClipLoadsWithoutAComplaint) {
    ASSERT_TRUE(doc->is_object()) << kSounds << " is not JSON";
    EXPECT_TRUE(logged->empty()) << (logged->empty() ? "" : logged->front());
    // Goes through the descriptions rather than the clips, so a clip that was dropped while
    // loading shows up as a missing name.
    for (auto it = specs().begin(); it != specs().end(); ++it) {
        ASSERT_TRUE(clips->count(it.key())) << it.key();
        EXPECT_EQ(clips->at(it.key()).name, it.key());
        EXPECT_EQ(clips->at(it.key()).sampleRate, 44100);
    }
}

// The clips the level, the hero and the menus play, by the names of the fields that hold them.
TEST_F(ContentSounds, HoldsEveryClipTheGamePlays) {
    // The names must match the keys of the sounds file exactly, capitals included. Every missing
    // one is reported, as the check below does not stop at the first.
    const char* needed[] = {"tapOnCardSnd",
                            "rotateCardSnd",
                            "emptyCardSnd",
                            "dragCardSnd",
                            "cardOnTableSnd",
                            "addToHandSnd",
                            "useCardFoodSnd",
                            "useCardGoldSnd",
                            "useCardArmorSnd",
                            "maxLifeSnd",
                            "healthSnd",
                            "manaSnd",
                            "useCardKeySnd",
                            "openDoorSnd",
                            "destroyCardSnd",
                            "bloodSnd",
                            "enemyAttackSnd",
                            "weaponAttackSnd",
                            "trapSnd",
                            "bombSnd",
                            "notSnd",
                            "hungrySnd",
                            "deathSnd",
                            "gameOverSnd",
                            "energizeCharmSnd",
                            "berserkSnd",
                            "scoutSnd",
                            "vanishSnd",
                            "targetSnd",
                            "torchSnd",
                            "chaosSnd",
                            "purificationSnd",
                            "vfxRegenSnd",
                            "skillKnightStartSnd",
                            "skillKnightSnd",
                            "skillVampireStartSnd",
                            "skillVampireSnd",
                            "miasmSnd",
                            "swipe",
                            "startSnd",
                            "menuMusic",
                            "levelMusic"};
    for (const char* name : needed)
        EXPECT_TRUE(clips->count(name)) << name;
}

TEST_F(ContentSounds, EveryClipLastsWhatItsDescriptionSays) {
    for (auto it = specs().begin(); it != specs().end(); ++it) {
        const json& spec = it.value();
        double seconds = 0;
        if (spec.contains("tracks")) {
            // Bars times beats per bar gives the beats, and 60 / tempo the seconds of each: 8 bars
            // of 4 beats at tempo 120 last 32 * 0.5 = 16 s, or 705600 samples.
            seconds = spec["bars"].get<double>() * spec.value("beatsPerBar", 4) * 60.0 /
                      spec["tempo"].get<double>();
        } else {
            // Layers overlap, so the sound lasts until the latest end, not for the sum of the
            // durations: layers of 0.3 s from 0 and of 0.2 s from 0.25 give 0.45 s.
            for (const json& layer : spec["layers"])
                seconds = std::max(seconds, layer.value("start", 0.0) + layer["duration"].get<double>());
        }
        // One sample of slack leaves room for rounding a length that is not a whole number of
        // samples.
        EXPECT_NEAR(double(clips->at(it.key()).samples.size()), seconds * 44100, 1.0) << it.key();
    }
}

TEST_F(ContentSounds, EveryClipIsAudibleAndNeverClips) {
    for (const auto& [name, clip] : *clips) {
        EXPECT_GT(rms(clip.samples), 0.03) << name;
        // A description without a peak is held to 0.9, so its loudest sample must lie between
        // 0.891 and 0.9. The rms floor above catches a clip that reaches its peak in a lone spike
        // and is otherwise nearly silent.
        const double peak = specs()[name].value("peak", 0.9);
        EXPECT_LE(peakOf(clip.samples), peak + 1e-6) << name;
        EXPECT_GT(peakOf(clip.samples), peak * 0.99) << name;
    }
}

TEST_F(ContentSounds, SoundsStartAndEndInSilence) {
    for (const auto& [name, clip] : *clips) {
        // Music is left out because its notes may ring over the join, so its ends need not be
        // silent. Any other sound that began or ended away from zero would be heard to click.
        if (specs()[name].contains("tracks")) continue;
        EXPECT_LT(std::abs(clip.samples.front()), 1e-3) << name;
        EXPECT_LT(std::abs(clip.samples.back()), 1e-3) << name;
    }
}

TEST_F(ContentSounds, MusicLoopsJoinWithoutAJump) {
    int loops = 0;
    for (const auto& [name, clip] : *clips) {
        if (!specs()[name].contains("tracks")) continue;
        ++loops;
        const auto& s = clip.samples;
        // When the clip repeats, its first sample follows its last, so the difference between the
        // two is the step heard at the join.
        EXPECT_LT(std::abs(s.back() - s.front()), 0.02f) << name;
        // The loop's start is not a silent gap: whatever rings at the end carries on over the join.
        EXPECT_GT(rms(s, 0, 441), 0.005) << name;
    }
    // Keeps the test from passing without having looked at any loop. Adding or removing a piece of
    // music means changing this number.
    EXPECT_EQ(loops, 2);
}

// ---- Rendering --------------------------------------------------------------------------------

json sine(double freq, double duration) {
    // The 10 ms ramps are short beside the durations used in these tests, 0.2 s at the least, so
    // they hardly touch the cycle counts.
    return json{
        {"wave", "sine"}, {"freq", freq}, {"duration", duration}, {"attack", 0.01}, {"release", 0.01}};
}

TEST(Synth, SameDescriptionGivesTheSameSamples) {
    // Noise is the part that could differ from call to call, so both descriptions contain it. The
    // samples are compared exactly, which means that the generator must start from the same state
    // in each synthesize call.
    const json sound = {
        {"layers", json::array({{{"wave", "noise"}, {"duration", 0.3}, {"lowpass", 2000}},
                                {{"wave", "saw"}, {"freq", 110}, {"freqEnd", 220}, {"duration", 0.2}}})}};
    // The track fills its loop exactly: 8 repeats of half a beat make the 4 beats of one bar, 2 s
    // at tempo 120.
    const json music = {
        {"tempo", 120},
        {"bars", 1},
        {"instruments", {{"hat", {{{"wave", "noise"}, {"duration", 0.05}, {"highpass", 6000}}}}}},
        {"tracks",
         json::array(
             {{{"instrument", "hat"}, {"notes", json::array({json::array({"C4", 0.5})})}, {"repeat", 8}}})}};
    for (const json& spec : {sound, music}) {
        const ClipData a = synthesize(spec), b = synthesize(spec);
        ASSERT_FALSE(a.samples.empty());
        EXPECT_EQ(a.samples, b.samples);
    }
}

TEST(Synth, LayersSoundFromTheirStartAtTheirPitch) {
    json layer = sine(440, 0.5);
    layer["start"] = 0.25;
    const ClipData clip = synthesize({{"layers", {layer}}});
    // The length includes the wait: 0.25 + 0.5 = 0.75 s, or 33075 samples. The layer starts at
    // sample 11025, so the silent stretch checked next stops just short of it and must be exactly
    // zero.
    ASSERT_EQ(clip.samples.size(), std::size_t(0.75 * 44100));
    EXPECT_EQ(rms(clip.samples, 0, 11000), 0.0);             // silent before the layer starts
    EXPECT_NEAR(cycles(clip.samples, 11025, 33075), 220, 2); // 440 Hz for half a second
}

TEST(Synth, ASweepGoesFromFreqToFreqEnd) {
    json layer = sine(200, 1.0);
    layer["freqEnd"] = 800;
    const ClipData clip = synthesize({{"layers", {layer}}});
    // An exponential sweep: 200 * 4^t Hz, about 214 Hz over the first tenth and 747 Hz over the last.
    EXPECT_NEAR(cycles(clip.samples, 0, 4410), 21.4, 2);
    // Cycles are the frequency summed over the window: 200 * (4^0.1 - 1) / ln 4 = 21.4 for the
    // first tenth of a second and 200 * (4 - 4^0.9) / ln 4 = 74.7 for the last. Two cycles of
    // slack cover those cut at the window's edges.
    EXPECT_NEAR(cycles(clip.samples, 39690, 44100), 74.7, 2);
}

TEST(Synth, NormalisesToThePeakWhateverTheLayersAddUpTo) {
    json loud = sine(300, 0.2);
    // Two layers at volume 8 add up to far more than 1. The finished mix has to be scaled down to
    // the requested peak, since limiting each layer by itself would not bring the sum to exactly
    // 0.3 or 1.0.
    loud["volume"] = 8;
    for (double peak : {0.3, 1.0}) {
        const ClipData clip = synthesize({{"peak", peak}, {"layers", {loud, loud, sine(500, 0.2)}}});
        EXPECT_NEAR(peakOf(clip.samples), peak, 1e-6);
    }
}

TEST(Synth, SampleRateSetsTheNumberOfSamples) {
    // The rate is the second argument and not part of the description: 0.5 s at 22050 gives 11025
    // samples, with the pitch still given in Hz.
    const ClipData clip = synthesize({{"layers", {sine(440, 0.5)}}}, 22050);
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_EQ(clip.samples.size(), 11025u);
}

TEST(Synth, NotesRingingPastTheLoopEndWrapToItsStart) {
    // Four beats of one second; a note on the last beat rings one more second, into the start.
    const json music = {
        {"tempo", 60},
        {"bars", 1},
        {"instruments", {{"pad", {{{"wave", "sine"}, {"attack", 0.05}, {"release", 1.0}}}}}},
        {"tracks",
         json::array({{{"instrument", "pad"},
                       {"notes", json::array({json::array({"rest", 3}), json::array({"A4", 1})})}}})}};
    // At tempo 60 a beat is one second, so the note sounds from 3 s to 4 s and its release covers
    // the loop's first second. The first window below is the first half of that tail; the second
    // runs from 1.5 s to 2 s, after the release is over, and must be exactly zero.
    const ClipData clip = synthesize(music);
    ASSERT_EQ(clip.samples.size(), 4u * 44100);
    EXPECT_GT(rms(clip.samples, 0, 22050), 0.05);        // the tail sounds at the start
    EXPECT_EQ(rms(clip.samples, 66150, 2 * 44100), 0.0); // and has ended well before the note
    // A sine of amplitude 1 moves by at most 2 * pi * 440 / 44100 = 0.063 from one sample to the
    // next, so 0.07 allows that natural step and little more.
    EXPECT_LT(std::abs(clip.samples.back() - clip.samples.front()), 0.07f); // one sample's step of 440 Hz
}

TEST(Synth, NoteNamesGiveEqualTemperedPitches) {
    // Each semitone is a factor of 2^(1/12) from A4 at 440 Hz: C4 lies 9 semitones below and gives
    // 261.6256, B-1 lies 58 below and gives 15.4339. The octave number changes at C, not at A. C#4
    // and Db4 are one pitch. Whatever is no pitch, "rest" included, gives 0.
    struct Case {
        const char* name;
        double hz;
    } cases[] = {{"A4", 440.0},    {"A3", 220.0},    {"C4", 261.6256}, {"C#4", 277.1826}, {"Db4", 277.1826},
                 {"B-1", 15.4339}, {"G9", 12543.85}, {"H4", 0},        {"A", 0},          {"C#", 0},
                 {"A10", 0},       {"rest", 0},      {"", 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(noteFrequency(c.name), c.hz, 0.01) << c.name;
}

// ---- Bad descriptions -------------------------------------------------------------------------

struct BadClip {
    const char* what;
    // The JSON of one clip. It must parse, as it is both pasted into a larger file and parsed
    // alone: the fault lies in what it says, not in its syntax.
    const char* spec;
    const char* logged; // part of the warning
};

class SynthBadClip : public ::testing::TestWithParam<BadClip> {};

TEST_P(SynthBadClip, IsLoggedByNameAndSkipped) {
    const BadClip& c = GetParam();
    TempDir dir;
    // A good clip stands beside the broken one, to show that a bad description costs only itself
    // and not the rest of the file.
    const auto file = dir.write(
        std::string(R"({"clips": {"good": {"layers": [{"wave": "sine", "freq": 440, "duration": 0.1}]},
                                                        "broken": )") +
        c.spec + "}}");
    LogCapture log;
    const auto clips = loadClips(file);
    EXPECT_EQ(clips.size(), 1u);
    EXPECT_TRUE(clips.count("good"));
    EXPECT_TRUE(log.contains("clip \"broken\" skipped"))
        << (log.lines().empty() ? "nothing logged" : log.lines()[0]);
    EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "nothing logged" : log.lines()[0]);

    // The same description handed over alone renders nothing and says why.
    log.clear();
    // The log was emptied just before, so the reason has to be given again by this call and cannot
    // be left over from loading the file.
    EXPECT_TRUE(synthesize(json::parse(c.spec)).samples.empty());
    EXPECT_TRUE(log.contains(c.logged));
}

// The messages count layers, tracks and notes from 1. The misspelt member also leaves "freq"
// missing, yet the warning has to name the misspelling. The track that is too long plays 2 beats 3
// times, 6 in all, against the 4 of its single bar.
INSTANTIATE_TEST_SUITE_P(
    Synth, SynthBadClip,
    ::testing::Values(
        BadClip{"unknown wave", R"({"layers": [{"wave": "sawtooth", "freq": 100, "duration": 0.1}]})",
                "layer 1: unknown wave \"sawtooth\""},
        BadClip{"negative duration", R"({"layers": [{"wave": "sine", "freq": 100, "duration": -0.2}]})",
                "layer 1: \"duration\" must be from 0"},
        BadClip{"zero duration", R"({"layers": [{"wave": "sine", "freq": 100, "duration": 0}]})",
                "\"duration\" must be above 0"},
        BadClip{"missing duration", R"({"layers": [{"wave": "noise"}]})", "missing \"duration\""},
        BadClip{"missing wave", R"({"layers": [{"freq": 100, "duration": 0.1}]})", "missing \"wave\""},
        BadClip{"missing pitch", R"({"layers": [{"wave": "square", "duration": 0.1}]})", "missing \"freq\""},
        BadClip{"no layers", R"({"peak": 0.5})", "neither \"layers\""},
        BadClip{"empty layers", R"({"layers": []})", "non-empty list of layers"},
        BadClip{"misspelt member", R"({"layers": [{"wave": "sine", "frq": 100, "duration": 0.1}]})",
                "unknown member \"frq\""},
        BadClip{"wrong type", R"({"layers": [{"wave": "sine", "freq": 100, "duration": "long"}]})",
                "\"duration\" must be a number"},
        BadClip{"second layer bad", R"({"layers": [{"wave": "sine", "freq": 100, "duration": 0.1},
                                                   {"wave": "sine", "freq": 100, "duration": 0.1, "sustain": 2}]})",
                "layer 2: \"sustain\" must be from 0 to 1"},
        BadClip{"hours long", R"({"layers": [{"wave": "sine", "freq": 100, "duration": 1e7}]})",
                "\"duration\" must be from 0 to 120"},
        BadClip{"not an object", R"([1, 2])", "must be an object"},
        BadClip{"unknown note", R"({"layers": [{"wave": "sine", "freq": "H4", "duration": 0.1}]})",
                "unknown note \"H4\""},
        BadClip{"unknown instrument",
                R"({"tempo": 90, "bars": 1, "instruments": {"pad": {"wave": "sine"}},
                    "tracks": [{"instrument": "pda", "notes": [["C3", 4]]}]})",
                "track 1: unknown instrument \"pda\""},
        BadClip{"bad chord note",
                R"({"tempo": 90, "bars": 1, "instruments": {"pad": {"wave": "sine"}},
                    "tracks": [{"instrument": "pad", "notes": [["C3+X3", 4]]}]})",
                "track 1, note 1: unknown note \"X3\""},
        BadClip{"chord of nine",
                R"({"tempo": 90, "bars": 1, "instruments": {"pad": {"wave": "sine"}},
                    "tracks": [{"instrument": "pad", "notes": [["C3+D3+E3+F3+G3+A3+B3+C4+D4", 4]]}]})",
                "a chord holds at most 8 notes"},
        BadClip{"track longer than the loop",
                R"({"tempo": 90, "bars": 1, "instruments": {"pad": {"wave": "sine"}},
                    "tracks": [{"instrument": "pad", "repeat": 3, "notes": [["C3", 2]]}]})",
                "track 1: runs 6 beats or more, longer than the loop's 4"},
        BadClip{"malformed note",
                R"({"tempo": 90, "bars": 1, "instruments": {"pad": {"wave": "sine"}},
                    "tracks": [{"instrument": "pad", "notes": [["C3"]]}]})",
                "must be [note, beats]"},
        BadClip{"missing tempo",
                R"({"bars": 1, "instruments": {"pad": {"wave": "sine"}},
                    "tracks": [{"instrument": "pad", "notes": [["C3", 1]]}]})",
                "missing \"tempo\""}),
    [](const auto& info) {
        // gtest takes only letters, digits and underscores in these names and wants each to be
        // different: "unknown wave" becomes "unknown_wave". A new case therefore needs its own
        // `what`, without punctuation.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Counts a content file could push to any size are bounded before anything is built or rendered.
TEST(Synth, CountsBeyondWhatIsRenderedAreRefused) {
    // Joins copies with commas and no trailing one, as JSON requires: three copies of x give
    // x,x,x.
    const auto repeated = [](const std::string& item, int times) {
        std::string list;
        for (int i = 0; i < times; ++i)
            list += (i ? "," : "") + item;
        return list;
    };
    const std::string layer = R"({"wave": "sine", "freq": 100, "duration": 0.1})";
    const std::string track = R"({"instrument": "pad", "notes": [["C3", 1]]})";
    const std::string music =
        R"({"tempo": 1000, "bars": 500, "instruments": {"pad": {"wave": "sine"}}, "tracks": )";
    // 8 notes repeated 1024 times make 8192, over the limit of 4096, though only 8 are written
    // out. At 0.0625 beats each they take 512 beats, well inside the loop's 500 * 4 = 2000, so the
    // track is not refused for its length instead.
    const std::string quick =
        R"({"instrument": "pad", "repeat": 1024, "notes": [)" + repeated(R"(["C3", 0.0625])", 8) + "]}";
    // The first two cases go over their limit by just one, 33 layers against 32 and 17 tracks
    // against 16.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"layers": [)" + repeated(layer, 33) + "]}", "33 layers, more than the 32 a sound may have"},
        {music + "[" + repeated(track, 17) + "]}", "has 17 tracks, more than 16"},
        {music + "[" + quick + "]}", "track 1: holds more than 4096 notes, repeats counted"},
    };
    for (const auto& [spec, logged] : cases) {
        LogCapture log;
        EXPECT_TRUE(synthesize(json::parse(spec)).samples.empty()) << logged;
        EXPECT_TRUE(log.contains(logged)) << (log.lines().empty() ? "nothing logged" : log.lines()[0]);
    }
}

TEST(Synth, TheClipsOfAFileLastTenMinutesAtMost) {
    TempDir dir;
    std::string clips;
    for (int i = 0; i < 6; ++i) // 6 x 110 s: the sixth would pass 600 s
        clips += std::string(i ? "," : "") + "\"long" + std::to_string(i) +
                 R"(": {"layers": [{"wave": "square", "freq": 50, "duration": 110}]})";
    LogCapture log;
    // Five clips take 550 s and the sixth would make it 660. The limit is in seconds, so the low
    // rate does not affect it and only keeps the rendering small: 880000 samples a clip instead of
    // 4851000.
    const auto loaded = loadClips(dir.write(R"({"clips": {)" + clips + "}}"), 8000);
    EXPECT_EQ(loaded.size(), 5u);
    EXPECT_TRUE(log.contains("clip \"long5\" skipped: its 110 s would take the sounds past 600 s in all"));
}

TEST(Synth, AnUnreadableSoundsFileGivesNoClips) {
    TempDir dir;
    struct Case {
        fs::path file;
        const char* logged;
    } cases[] = {{dir.path / "missing.json", "cannot read"},
                 {dir.write("{\"clips\": {"), "is not JSON of the form"},
                 {dir.write("{\"sounds\": {}}"), "is not JSON of the form"},
                 {dir.path / "fifo.json", "is a FIFO (named pipe), not a file"}};
    // The pipe must exist before the loop reaches its case. Opening a pipe for reading normally
    // waits for a writer, and there is none here, so the loader has to recognise it instead of
    // reading it like a file.
    ASSERT_EQ(::mkfifo((dir.path / "fifo.json").c_str(), 0644), 0);
    for (const auto& c : cases) {
        // A fresh capture for each case, so a message from an earlier file cannot satisfy a later
        // check.
        LogCapture log;
        EXPECT_TRUE(loadClips(c.file).empty()) << c.file;
        EXPECT_TRUE(log.contains(c.logged)) << c.file;
    }
}

} // namespace
} // namespace mk
