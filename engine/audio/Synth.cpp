#include "engine/audio/Synth.h"
#include "engine/audio/SynthParams.h"
#include "engine/platform/ContentFile.h"
#include "engine/platform/Log.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <tuple>

namespace mk {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMinFade = 0.0015; // seconds every layer takes at least to fade in and out
constexpr double kClipFade = 0.002; // seconds of the fade at both ends of a sound

// One period of a sine, read with linear interpolation: much cheaper than std::sin per sample.
constexpr int kTableSize = 4096;
const std::array<float, kTableSize + 1>& sineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[i] = float(std::sin(2.0 * kPi * i / kTableSize));
        return t;
    }();
    return table;
}

// Oscillator phase as a 32-bit fraction of a cycle: adding wraps round for free.
constexpr double kPhaseUnit = 4294967296.0; // 2^32
inline uint32_t toPhase(double cycles) {
    return uint32_t(int64_t(cycles * kPhaseUnit));
}
constexpr int kTableShift = 32 - 12; // kTableSize = 2^12
constexpr double kTableFrac = 1.0 / double(1u << kTableShift);

inline double sineAt(const std::array<float, kTableSize + 1>& table, uint32_t phase) {
    const uint32_t i = phase >> kTableShift;
    const double frac = double(phase & ((1u << kTableShift) - 1)) * kTableFrac;
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// The same for a phase in cycles (any size): the slow wobbles of vibrato and tremolo.
inline double sineAt(const std::array<float, kTableSize + 1>& table, double cycles) {
    return sineAt(table, toPhase(cycles - std::floor(cycles)));
}

// Smooths the jump of a saw or square over one sample so high notes do not alias harshly.
inline double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// The noise source: xorshift32, seeded per layer, never the game's shared generator.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x6D2B79F5u) {}
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(int32_t(state)) * (1.0f / 2147483648.0f);
    }
};

// A state-variable filter (trapezoidal form, stable while its cutoff moves), written as a two-state
// linear update s' = M s + N x, y = C s + c0 x. It steps two samples at a time with M^2, so each pair
// of samples waits on one chain of multiply-adds instead of two.
struct Svf {
    double m11 = 0, m12 = 0, m21 = 0, m22 = 0, n1 = 0, n2 = 0; // M and N
    double q11 = 0, q12 = 0, q21 = 0, q22 = 0, r1 = 0, r2 = 0; // M^2 and M N
    double c1 = 0, c2 = 0, c0 = 0;
    double ic1 = 0, ic2 = 0;
    void set(double cutoff, double resonance, int sampleRate, bool highPass) {
        cutoff = std::clamp(cutoff, 10.0, 0.45 * sampleRate);
        const double g = std::tan(kPi * cutoff / sampleRate);
        const double k = 1.0 / resonance;
        const double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        m11 = 2 * a1 - 1, m12 = -2 * a2, n1 = 2 * a2;
        m21 = 2 * a2, m22 = 1 - 2 * a3, n2 = 2 * a3;
        q11 = m11 * m11 + m12 * m21, q12 = m11 * m12 + m12 * m22;
        q21 = m21 * m11 + m22 * m21, q22 = m21 * m12 + m22 * m22;
        r1 = m11 * n1 + m12 * n2, r2 = m21 * n1 + m22 * n2;
        if (highPass)
            c1 = -k * a1 - a2, c2 = k * a2 - 1 + a3, c0 = 1 - k * a2 - a3;
        else
            c1 = a2, c2 = 1 - a3, c0 = a3;
    }
    // Filters buf[0..n) in place.
    void run(double* buf, int64_t n) {
        double s1 = ic1, s2 = ic2;
        int64_t k = 0;
        for (; k + 1 < n; k += 2) {
            const double x0 = buf[k], x1 = buf[k + 1];
            const double h1 = (n1 * x0 + m11 * s1) + m12 * s2; // the state between the two samples
            const double h2 = (n2 * x0 + m21 * s1) + m22 * s2;
            buf[k] = c0 * x0 + c1 * s1 + c2 * s2;
            buf[k + 1] = c0 * x1 + c1 * h1 + c2 * h2;
            const double u1 = r1 * x0 + n1 * x1, u2 = r2 * x0 + n2 * x1;
            const double t1 = (q11 * s1 + q12 * s2) + u1;
            const double t2 = (q21 * s1 + q22 * s2) + u2;
            s1 = t1, s2 = t2;
        }
        if (k < n) {
            const double x0 = buf[k];
            buf[k] = c0 * x0 + c1 * s1 + c2 * s2;
            const double t1 = (n1 * x0 + m11 * s1) + m12 * s2;
            const double t2 = (n2 * x0 + m21 * s1) + m22 * s2;
            s1 = t1, s2 = t2;
        }
        ic1 = s1, ic2 = s2;
    }
};

// Attack (linear), decay (curved) to the sustain level, then a curved release that ends with the layer.
struct Envelope {
    double attackEnd, decayEnd, releaseStart, invAttack, invDecay, invRelease, sustain, releaseFrom;
    Envelope(const LayerSpec& l, int64_t count, int sampleRate) {
        double a = std::max(l.attack, kMinFade) * sampleRate;
        double d = l.decay * sampleRate;
        double r = std::max(l.release, kMinFade) * sampleRate;
        double total = a + d + r;
        if (total > double(count)) { // squeeze the stages to fit a short layer
            double s = double(count) / total;
            a *= s, d *= s, r *= s;
        }
        attackEnd = a;
        decayEnd = a + d;
        releaseStart = double(count) - r;
        invAttack = a > 0 ? 1.0 / a : 0;
        invDecay = d > 0 ? 1.0 / d : 0;
        invRelease = r > 0 ? 1.0 / r : 0;
        sustain = l.sustain;
        releaseFrom = beforeRelease(releaseStart);
    }
    double beforeRelease(double i) const {
        if (i < attackEnd) return i * invAttack;
        if (i < decayEnd) {
            double x = 1.0 - (i - attackEnd) * invDecay;
            return sustain + (1.0 - sustain) * x * x;
        }
        return sustain;
    }
    double at(double i) const {
        if (i < releaseStart) return beforeRelease(i);
        double x = 1.0 - (i - releaseStart) * invRelease;
        return x > 0 ? releaseFrom * x * x : 0.0;
    }
    // Samples until the layer falls silent for good: a pluck with no sustain is over after its decay.
    int64_t audible(int64_t count) const {
        if (sustain > 0 || decayEnd >= releaseStart) return count;
        return std::min<int64_t>(count, int64_t(std::ceil(decayEnd)) + 1);
    }
};

// Envelope, tremolo, vibrato and a sweeping cutoff change slowly: they are worked out once per block
// of this many samples (the loudness is interpolated across it), the waveform and filters every sample.
constexpr int64_t kBlock = 32;

// Adds n samples of one tone to buf and returns the phase it ends on. `step` is in cycles per sample;
// while Sweeping it is multiplied by sweepStep for the first `sweeping` samples.
template <Wave W, bool Sweeping>
uint32_t oscillate(const std::array<float, kTableSize + 1>& table, double* buf, int64_t n, uint32_t p,
                   double step, int64_t sweeping, double sweepStep, double duty, Noise& noise, float& held,
                   bool whiteNoise) {
    uint32_t stepU = toPhase(step);
    const uint32_t dutyU = toPhase(duty);
    const double centre = 2.0 * duty - 1.0; // a narrow pulse would otherwise carry a DC offset
    for (int64_t k = 0; k < n; ++k) {
        double v;
        if constexpr (W == Wave::Sine) {
            v = sineAt(table, p);
        } else if constexpr (W == Wave::Triangle) {
            const uint32_t t = p + (1u << 30);                      // starts at 0 going up
            const uint32_t folded = t ^ uint32_t(int32_t(t) >> 31); // mirror the falling half
            v = double(folded) * (1.0 / double(1u << 30)) - 1.0;
        } else if constexpr (W == Wave::Saw) {
            const double x = double(p) * (1.0 / kPhaseUnit);
            v = 2.0 * x - 1.0 - polyBlep(x, step);
        } else if constexpr (W == Wave::Square) {
            const double x = double(p) * (1.0 / kPhaseUnit);
            const double y = double(uint32_t(p - dutyU)) * (1.0 / kPhaseUnit);
            v = (p < dutyU ? 1.0 : -1.0) - centre + polyBlep(x, step) - polyBlep(y, step);
        } else {
            v = held;
            if (whiteNoise) held = noise.next(); // a new value every sample
        }
        buf[k] += v;
        const uint32_t next = p + stepU;
        if constexpr (W == Wave::Noise) {
            if (next < p) held = noise.next(); // sample-and-hold: a new value each cycle
        }
        p = next;
        if constexpr (Sweeping) {
            if (k < sweeping) {
                step *= sweepStep;
                stepU = toPhase(step);
            }
        }
    }
    return p;
}

// Adds `count` samples of one layer, scaled by `gain`, to out[0..count). Each of `freqs` is one tone
// of the layer (a chord); the tones are summed before the filters, which is the same as filtering
// each (the filters are linear) at a third of the cost.
template <Wave W>
void renderWave(const LayerSpec& l, const std::vector<double>& freqs, double bendRatio, int64_t count,
                int sampleRate, uint32_t seed, double gain, float* out) {
    const auto& table = sineTable();
    const double sr = sampleRate;
    const std::size_t tones = std::min(freqs.size(), kMaxChordTones);
    std::array<double, kMaxChordTones> inc{};
    std::array<uint32_t, kMaxChordTones> phase{};
    for (std::size_t t = 0; t < tones; ++t)
        inc[t] = freqs[t] / sr;
    const int64_t sweepCount = bendRatio == 1.0  ? 0
                               : l.sweepTime > 0 ? std::max<int64_t>(1, std::llround(l.sweepTime * sr))
                                                 : count;
    const double sweepStep = sweepCount > 0 ? std::pow(bendRatio, 1.0 / double(sweepCount)) : 1.0;
    const double vibK = l.vibrato.rate > 0 ? std::pow(2.0, l.vibrato.depth / 12.0) - 1.0 : 0.0;
    const double vibInc = l.vibrato.rate * kBlock / sr, tremInc = l.tremolo.rate / sr;
    const bool tremolo = l.tremolo.rate > 0 && l.tremolo.depth > 0;
    const double duty = l.duty;
    double vibPhase = 0;

    Noise noise(seed);
    float held = noise.next();
    const bool whiteNoise = W == Wave::Noise && inc[0] <= 0;

    const bool lowpass = l.lowpass > 0, highpass = l.highpass > 0;
    Svf low, high;
    if (highpass) high.set(l.highpass, 0.707, sampleRate, true);
    if (lowpass) low.set(l.lowpass, l.resonance, sampleRate, false);
    const bool cutoffMoves = lowpass && l.lowpassEnd > 0;
    const double cutoffStep =
        cutoffMoves ? std::pow(l.lowpassEnd / l.lowpass, double(kBlock) / double(count)) : 1;
    double cutoff = l.lowpass;

    const Envelope env(l, count, sampleRate);
    auto loudness = [&](int64_t i) {
        double amp = env.at(double(i)) * gain;
        if (tremolo) amp *= 1.0 - l.tremolo.depth * (0.5 + 0.5 * sineAt(table, double(i) * tremInc));
        return amp;
    };
    const int64_t audible = env.audible(count);
    double ampFrom = loudness(0);
    double sweep = 1.0; // how far the sweep has carried the pitch at the start of the block
    std::array<double, kBlock> buf;

    // Each block runs in stages (tones, filters, loudness) so every loop keeps its values in registers.
    for (int64_t b = 0; b < audible; b += kBlock) {
        const int64_t n = std::min(kBlock, audible - b);
        double vib = 1.0;
        if (vibK != 0) {
            vib = 1.0 + vibK * sineAt(table, vibPhase);
            vibPhase += vibInc;
        }
        const int64_t sweeping =
            std::clamp<int64_t>(sweepCount - b, 0, n); // samples of this block still sweeping
        buf.fill(0.0);
        for (std::size_t t = 0; t < tones; ++t) {
            double step = inc[t] * vib * sweep;
            if (sweeping > 0)
                phase[t] = oscillate<W, true>(table, buf.data(), n, phase[t], step, sweeping, sweepStep, duty,
                                              noise, held, whiteNoise);
            else
                phase[t] = oscillate<W, false>(table, buf.data(), n, phase[t], step, 0, 1.0, duty, noise,
                                               held, whiteNoise);
        }
        for (int64_t k = 0; k < sweeping; ++k)
            sweep *= sweepStep;
        if (highpass) high.run(buf.data(), n);
        if (lowpass) {
            if (cutoffMoves && b > 0) {
                cutoff *= cutoffStep;
                low.set(cutoff, l.resonance, sampleRate, false);
            }
            low.run(buf.data(), n);
        }
        const double ampTo = loudness(b + n);
        const double ampStep = (ampTo - ampFrom) / double(n);
        float* o = out + b;
        for (int64_t k = 0; k < n; ++k)
            o[k] += float(buf[k] * (ampFrom + ampStep * double(k)));
        ampFrom = ampTo;
    }
}

// Adds one layer to out[0..count). `freqs` are its tones in Hz before its detune (one for a sound, a
// chord's tones for an instrument; ignored by white noise).
void renderLayer(const LayerSpec& l, std::vector<double> freqs, int64_t count, int sampleRate, uint32_t seed,
                 double gain, float* out) {
    if (count <= 0 || freqs.empty()) return;
    const double detune = std::pow(2.0, l.detune / 1200.0);
    const double nyquistish = 0.49 * sampleRate;
    for (double& f : freqs)
        f = l.wave == Wave::Noise && f <= 0 ? 0.0 : std::clamp(f * detune, 1.0, nyquistish);
    double bendRatio = 1.0;
    if (freqs[0] > 0 && l.freqEnd > 0)
        bendRatio = std::clamp(l.freqEnd * detune, 1.0, nyquistish) / freqs[0];
    else if (freqs[0] > 0 && l.bend != 0)
        bendRatio = std::pow(2.0, l.bend / 12.0);
    switch (l.wave) {
    case Wave::Sine:
        return renderWave<Wave::Sine>(l, freqs, bendRatio, count, sampleRate, seed, gain, out);
    case Wave::Square:
        return renderWave<Wave::Square>(l, freqs, bendRatio, count, sampleRate, seed, gain, out);
    case Wave::Triangle:
        return renderWave<Wave::Triangle>(l, freqs, bendRatio, count, sampleRate, seed, gain, out);
    case Wave::Saw:
        return renderWave<Wave::Saw>(l, freqs, bendRatio, count, sampleRate, seed, gain, out);
    case Wave::Noise:
        return renderWave<Wave::Noise>(l, freqs, bendRatio, count, sampleRate, seed, gain, out);
    }
}

uint32_t seedFor(std::size_t a, std::size_t b) {
    uint32_t h = 0x811C9DC5u ^ uint32_t(a * 0x9E3779B1u);
    h = (h ^ uint32_t(b + 1)) * 0x01000193u;
    return h ^ (h >> 15);
}

int64_t samplesOf(double seconds, int sampleRate) {
    return std::llround(seconds * sampleRate);
}

void normalise(std::vector<float>& samples, double peak) {
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0) return;
    const float gain = float(peak / loudest);
    for (float& s : samples)
        s = std::clamp(s * gain, -1.0f, 1.0f);
}

int64_t soundLength(const ClipSpec& spec, int sampleRate) {
    int64_t total = 0;
    for (const auto& l : spec.layers)
        total = std::max(total, samplesOf(l.start, sampleRate) + samplesOf(l.duration, sampleRate));
    return total;
}

int64_t musicLength(const MusicSpec& m, int sampleRate) {
    return std::max<int64_t>(1, samplesOf(m.seconds(), sampleRate));
}

std::vector<float> renderSound(const ClipSpec& spec, int sampleRate) {
    const int64_t total = soundLength(spec, sampleRate);
    std::vector<float> out(std::size_t(total), 0.0f);
    for (std::size_t i = 0; i < spec.layers.size(); ++i) {
        const LayerSpec& l = spec.layers[i];
        renderLayer(l, {l.freq * l.ratio}, samplesOf(l.duration, sampleRate), sampleRate, seedFor(0, i),
                    l.volume, out.data() + samplesOf(l.start, sampleRate));
    }
    const int64_t fade = std::min<int64_t>(samplesOf(kClipFade, sampleRate), total / 2);
    for (int64_t i = 0; i < fade; ++i) {
        float g = float(i) / float(fade);
        out[i] *= g;
        out[total - 1 - i] *= g;
    }
    normalise(out, spec.peak);
    return out;
}

// One instrument layer sounding one note or chord of a track.
struct Strike {
    std::size_t track, layer;
    std::vector<double> freqs;
    int64_t start, count;
    float gain;
    auto key() const { return std::tie(track, layer, freqs, count); }
};

std::vector<float> renderMusic(const MusicSpec& m, double peak, int sampleRate) {
    const int64_t length = musicLength(m, sampleRate);
    const double secondsPerBeat = 60.0 / m.tempo;
    std::vector<Strike> strikes;
    for (std::size_t t = 0; t < m.tracks.size(); ++t) {
        const TrackSpec& track = m.tracks[t];
        for (const NoteEvent& note : track.notes) {
            for (std::size_t li = 0; li < track.instrument.size(); ++li) {
                const LayerSpec& l = track.instrument[li];
                Strike s{t, li, {}, 0, 0, float(l.volume * note.velocity * track.volume)};
                if (l.freq > 0 || l.wave == Wave::Noise)
                    s.freqs = {l.freq}; // the layer's own pitch, once
                else
                    for (double f : note.freqs)
                        s.freqs.push_back(f * l.ratio);
                const double seconds = l.duration > 0 ? l.duration : note.beats * secondsPerBeat + l.release;
                s.count = std::max<int64_t>(1, samplesOf(seconds, sampleRate));
                s.start = samplesOf(note.beat * secondsPerBeat + l.start, sampleRate) % length;
                strikes.push_back(std::move(s));
            }
        }
    }
    // Patterns repeat: a strike heard more than once is rendered once and mixed in again.
    std::map<std::tuple<const std::size_t&, const std::size_t&, const std::vector<double>&, const int64_t&>,
             int>
        uses;
    for (const Strike& s : strikes)
        ++uses[s.key()];
    std::map<std::tuple<std::size_t, std::size_t, std::vector<double>, int64_t>, std::vector<float>> kept;
    std::vector<float> scratch;
    std::vector<float> out(std::size_t(length), 0.0f);
    for (const Strike& s : strikes) {
        const std::vector<float>* samples = &scratch;
        auto render = [&](std::vector<float>& into) {
            into.assign(std::size_t(s.count), 0.0f);
            renderLayer(m.tracks[s.track].instrument[s.layer], s.freqs, s.count, sampleRate,
                        seedFor(s.track + 1, s.layer), 1.0, into.data());
        };
        if (uses[s.key()] > 1) {
            auto [it, isNew] = kept.try_emplace(s.key());
            if (isNew) render(it->second);
            samples = &it->second;
        } else {
            render(scratch);
        }
        // The tail wraps round to the loop's start (as often as it is longer than the loop).
        const float* from = samples->data();
        int64_t left = s.count, pos = s.start;
        while (left > 0) {
            const int64_t n = std::min(left, length - pos);
            float* to = out.data() + pos;
            for (int64_t k = 0; k < n; ++k)
                to[k] += from[k] * s.gain;
            from += n, left -= n, pos = 0;
        }
    }
    normalise(out, peak);
    return out;
}

bool goodSampleRate(int sampleRate) {
    return sampleRate >= 8000 && sampleRate <= 192000;
}

// How long the clip lasts once rendered.
double clipSeconds(const ClipSpec& spec) {
    if (spec.isMusic) return spec.music.seconds();
    double seconds = 0;
    for (const auto& l : spec.layers)
        seconds = std::max(seconds, l.start + l.duration);
    return seconds;
}

std::string secondsText(double seconds) {
    return std::to_string(std::lround(seconds));
}

ClipData render(const ClipSpec& spec, int sampleRate) {
    ClipData clip;
    clip.sampleRate = sampleRate;
    clip.samples =
        spec.isMusic ? renderMusic(spec.music, spec.peak, sampleRate) : renderSound(spec, sampleRate);
    return clip;
}

} // namespace

ClipData synthesize(const nlohmann::json& clipSpec, int sampleRate) {
    if (!goodSampleRate(sampleRate)) {
        logWarning("synth: sample rate " + std::to_string(sampleRate) + " is outside 8000..192000");
        return ClipData{};
    }
    ClipSpec spec;
    std::string problem;
    if (!parseClipSpec(clipSpec, spec, problem)) {
        logWarning("synth: clip not rendered: " + problem);
        return ClipData{};
    }
    return render(spec, sampleRate);
}

std::map<std::string, ClipData> loadClips(const std::filesystem::path& soundsJson, int sampleRate,
                                          Render when) {
    std::map<std::string, ClipData> clips;
    const std::string file = soundsJson.string();
    if (!goodSampleRate(sampleRate)) {
        logError("sounds: sample rate " + std::to_string(sampleRate) + " is outside 8000..192000");
        return clips;
    }
    std::string text, error;
    if (!readContentFile(soundsJson, text, error)) {
        logError("sounds: cannot read " + file + ": it " + error + "; the game stays silent");
        return clips;
    }
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("clips") || !doc.at("clips").is_object()) {
        logError("sounds: " + file +
                 " is not JSON of the form {\"clips\": {name: clip}}; the game stays silent");
        return clips;
    }
    double secondsLeft = kMaxLibrarySeconds;
    for (auto it = doc.at("clips").begin(); it != doc.at("clips").end(); ++it) {
        ClipSpec spec;
        std::string problem;
        if (!parseClipSpec(it.value(), spec, problem)) {
            logWarning("sounds: clip \"" + it.key() + "\" skipped: " + problem);
            continue;
        }
        const double seconds = clipSeconds(spec);
        if (seconds > secondsLeft) {
            logWarning("sounds: clip \"" + it.key() + "\" skipped: its " + secondsText(seconds) +
                       " s would take the sounds past " + secondsText(kMaxLibrarySeconds) + " s in all");
            continue;
        }
        secondsLeft -= seconds;
        ClipData clip;
        if (when == Render::OnFirstPlay) {
            clip.sampleRate = sampleRate;
            clip.sampleCount =
                spec.isMusic ? musicLength(spec.music, sampleRate) : soundLength(spec, sampleRate);
            clip.render = [spec, sampleRate] { return render(spec, sampleRate).samples; };
        } else {
            clip = render(spec, sampleRate);
        }
        clip.name = it.key();
        clips.emplace(it.key(), std::move(clip));
    }
    return clips;
}

} // namespace mk
