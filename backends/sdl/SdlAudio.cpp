/*
 * Plays clips on SDL_mixer channels and gives each playing sound a voice number. A clip is
 * converted to the device's format on first play and the result is kept until destruction, so
 * chunks stay valid while channels read them. Since channels are reused, voiceOnChannel_ records
 * which voice last took each one, and the later calls go through it to reach the right channel. If
 * the device does not open, play returns 0 and the other calls find no channel.
 */
#include "backends/sdl/SdlAudio.h"
#include "engine/platform/Log.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace mk::sdl {
namespace {

// play doubles the channels when all are busy, from 64 to 128 to 256, and then gives up on further
// sounds.
constexpr int kChannels = 64;
constexpr int kMostChannels = 256;

int mixVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A clip named "hit" with 4410 samples at 44100 Hz gets the key "hit#4410#44100". A clip still to
// be rendered is keyed by its declared sampleCount, so looking it up does not need rendering.
std::string clipKey(const ClipData& clip) {
    // Clips are named by the code that makes them; a nameless one is known by its samples.
    std::string key = clip.name;
    if (key.empty()) key.append("@").append(std::to_string(reinterpret_cast<uintptr_t>(clip.samples.data())));
    key.append("#").append(std::to_string(
        clip.samples.empty() && clip.render ? clip.sampleCount : int64_t(clip.samples.size())));
    key.append("#").append(std::to_string(clip.sampleRate));
    return key;
}

} // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning(std::string("no audio device: ") + SDL_GetError() + "; the game carries on silent");
        return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning(std::string("no audio device: ") + Mix_GetError() + "; the game carries on silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_QuerySpec(&rate_, &format_, &channels_);
    // Sized by what the mixer granted, so the vector's indices are channel numbers; 0 marks a
    // channel without a voice.
    voiceOnChannel_.assign(size_t(Mix_AllocateChannels(kChannels)), 0);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    // When opening failed, the constructor has already undone what it started.
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [key, clip] : clips_)
        Mix_FreeChunk(clip->chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunkFor(const ClipData& clip) {
    const std::string key = clipKey(clip);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second->chunk;
    // A clip that failed before is neither rendered again nor logged again.
    if (badClips_.count(key)) return nullptr;
    // A clip made on first play is synthesised now, once: only the device's copy is kept.
    std::vector<float> made;
    if (clip.samples.empty() && clip.render) made = clip.render();
    const std::vector<float>& samples = made.empty() ? clip.samples : made;
    if (samples.empty() || clip.sampleRate <= 0) {
        logWarning("sound \"" + clip.name + "\" not played: it has no samples or no sample rate");
        badClips_.insert(key);
        return nullptr;
    }
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, 1, clip.sampleRate, format_, Uint8(channels_), rate_);
    auto converted = std::make_unique<Converted>();
    if (stream && SDL_AudioStreamPut(stream, samples.data(), int(samples.size() * sizeof(float))) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        // One second at 22050 Hz, for a 16-bit stereo device at 44100 Hz, becomes about 44100 x 2
        // x 2 = 176400 bytes. A failed read returns a negative count, which leaves the buffer
        // empty and leads to the warning below.
        converted->bytes.resize(size_t(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, converted->bytes.data(), int(converted->bytes.size()));
        converted->bytes.resize(size_t(std::max(got, 0)));
    }
    if (stream) SDL_FreeAudioStream(stream);
    // The chunk borrows these bytes. Moving the unique_ptr into clips_ leaves the buffer where it
    // is, so the pointer stays good.
    if (!converted->bytes.empty())
        converted->chunk = Mix_QuickLoad_RAW(converted->bytes.data(), Uint32(converted->bytes.size()));
    if (!converted->chunk) {
        logWarning("sound \"" + clip.name + "\" not played: cannot convert it (" + SDL_GetError() + ")");
        badClips_.insert(key);
        return nullptr;
    }
    Mix_Chunk* chunk = converted->chunk;
    clips_.emplace(key, std::move(converted));
    return chunk;
}

int SdlAudio::groupTag(const std::string& group) {
    // The tag is worked out before the insertion, so the first group gets 1 and the second 2. A
    // known group keeps its tag, as emplace changes nothing then.
    auto [it, added] = groups_.emplace(group, int(groups_.size()) + 1);
    (void)added;
    return it->second;
}

int SdlAudio::play(const ClipData& clip, float volume, bool loop, const std::string& group) {
    if (!open_) return 0;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && int(voiceOnChannel_.size()) < kMostChannels) {
        // Every channel busy: open more and try again.
        voiceOnChannel_.resize(size_t(Mix_AllocateChannels(int(voiceOnChannel_.size()) * 2)), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= int(voiceOnChannel_.size())) return 0;
    // Set for each new sound, because a channel otherwise keeps the volume of whatever played on
    // it before.
    Mix_Volume(channel, mixVolume(volume));
    Mix_GroupChannel(channel, groupTag(group));
    const int voice = nextVoice_++;
    if (nextVoice_ <= 0) nextVoice_ = 1;
    voiceOnChannel_[size_t(channel)] = voice;
    return voice;
}

// A sound that ran to its end keeps its entry until the channel is reused, so finding a channel
// does not prove the voice is still sounding; isPlaying asks the mixer as well. Once another sound
// takes the channel, the old number is no longer found and cannot affect the new one.
int SdlAudio::channelOf(int voice) const {
    if (!open_ || voice <= 0) return -1;
    const auto it = std::find(voiceOnChannel_.begin(), voiceOnChannel_.end(), voice);
    return it == voiceOnChannel_.end() ? -1 : int(it - voiceOnChannel_.begin());
}

void SdlAudio::stop(int voice) {
    const int channel = channelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    // Cleared so that later calls with this voice find no channel.
    voiceOnChannel_[size_t(channel)] = 0;
}

void SdlAudio::setVolume(int voice, float volume) {
    const int channel = channelOf(voice);
    if (channel >= 0) Mix_Volume(channel, mixVolume(volume));
}

bool SdlAudio::isPlaying(int voice) const {
    const int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

} // namespace mk::sdl
