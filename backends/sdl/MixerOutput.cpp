/*
 * Plays in-memory mono clips through SDL_mixer, handing out integer handles for them. A device
 * must be opened before clips are loaded, because loading converts the samples to the rate, format
 * and channel count the device reported. Closing discards the clips with the device, so after a
 * reopen they have to be loaded again.
 */
#include "backends/sdl/MixerOutput.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace mk::sdl {

MixerOutput::~MixerOutput() {
    close();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerOutput::open(std::string& error) {
    if (open_) return true;
    if (!subsystem_) {
        // Started on the first open and kept up from then on, so that SDL watches for devices.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        subsystem_ = true;
    }
    // If this fails the audio subsystem stays up, so a later open goes straight to trying the
    // device again.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        return false;
    }
    // The device may not run as requested; load converts to what is read back here.
    Mix_QuerySpec(&rate_, &format_, &channels_);
    open_ = true;
    return true;
}

void MixerOutput::close() {
    if (!open_) return;
    // Playback must stop first, since channels still read the chunks and byte buffers freed below.
    Mix_HaltChannel(-1);
    for (auto& [handle, clip] : clips_)
        Mix_FreeChunk(clip->chunk);
    clips_.clear();
    Mix_CloseAudio();
    open_ = false;
}

int MixerOutput::load(const std::vector<float>& samples, int sampleRate, std::string& error) {
    if (!open_ || samples.empty() || sampleRate <= 0) {
        error = open_ ? "no samples" : "no device";
        return 0;
    }
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, 1, sampleRate, format_, Uint8(channels_), rate_);
    auto clip = std::make_unique<Clip>();
    // The flush pushes out the tail the resampler holds back; without it the end of the sound
    // would be missing.
    if (stream && SDL_AudioStreamPut(stream, samples.data(), int(samples.size() * sizeof(float))) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        clip->bytes.resize(size_t(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, clip->bytes.data(), int(clip->bytes.size()));
        clip->bytes.resize(size_t(std::max(got, 0)));
    }
    if (stream) SDL_FreeAudioStream(stream);
    // The chunk points into the clip's bytes without copying them, so both are kept together in
    // one Clip until close.
    if (!clip->bytes.empty()) clip->chunk = Mix_QuickLoad_RAW(clip->bytes.data(), Uint32(clip->bytes.size()));
    if (!clip->chunk) {
        error = SDL_GetError();
        return 0;
    }
    // Numbering carries on across a close, so an old handle finds nothing rather than a newer
    // clip.
    const int handle = nextClip_++;
    clips_.emplace(handle, std::move(clip));
    return handle;
}

int MixerOutput::allocateChannels(int count) {
    return open_ ? Mix_AllocateChannels(count) : 0;
}

int MixerOutput::play(int clip, bool loop) {
    const auto it = clips_.find(clip);
    if (!open_ || it == clips_.end()) return -1;
    return Mix_PlayChannel(-1, it->second->chunk, loop ? -1 : 0);
}

void MixerOutput::halt(int channel) {
    if (open_) Mix_HaltChannel(channel);
}

void MixerOutput::setVolume(int channel, float volume) {
    if (open_) Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool MixerOutput::isPlaying(int channel) const {
    return open_ && Mix_Playing(channel) != 0;
}

} // namespace mk::sdl
