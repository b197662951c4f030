/*
 * Plays clips through one SDL audio device. A clip is converted to the device's rate when it is
 * loaded and kept under a number; play points a free channel at its samples, and SDL's callback
 * thread mixes the channels into the device's buffer. Both threads use the channel list, so the
 * methods that touch it while a device is open hold the device lock. Without an open device the
 * other calls do nothing or report failure, so open comes first.
 */
#include "backends/sdl/SdlAudioOutput.h"
#include <algorithm>

namespace mk::sdl {
namespace {

constexpr int kRate = 44100;
constexpr Uint16 kBufferFrames = 1024; // about 23 ms of sound asked for at a time

} // namespace

SdlAudioOutput::~SdlAudioOutput() {
    // The device goes before the subsystem it belongs to.
    close();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::open(std::string& error) {
    if (device_) return true;
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        subsystem_ = true;
    }
    // The game mixes stereo floats at one rate; SDL converts them to whatever the device takes.
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioOutput::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the rate may differ from what was asked, so fill can count on stereo floats whatever
    // the device is, and load converts to the rate found here.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        error = SDL_GetError();
        return false;
    }
    rate_ = have.freq;
    // SDL opens a device paused; until this call it never asks for sound.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::close() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_); // the audio thread is stopped when this returns
    device_ = 0;
    // Channels point into the clips, so both go only once the callback can no longer run.
    // nextClip_ is not reset: a clip number from before the close finds nothing after a new open,
    // instead of another sound.
    channels_.clear();
    clips_.clear();
}

void SdlAudioOutput::fill(void* self, Uint8* stream, int length) {
    auto& output = *static_cast<SdlAudioOutput*>(self);
    // SDL gives the length in bytes and a stereo frame of floats takes 8, so 8192 bytes are 1024
    // frames.
    mixChannels(output.channels_, reinterpret_cast<float*>(stream), length / int(2 * sizeof(float)));
}

int SdlAudioOutput::load(const std::vector<float>& samples, int sampleRate, std::string& error) {
    if (!device_ || samples.empty() || sampleRate <= 0) {
        error = device_ ? "no samples" : "no device";
        return 0;
    }
    auto converted = std::make_unique<std::vector<float>>();
    if (sampleRate == rate_) {
        *converted = samples;
    } else if (SDL_AudioStream* stream =
                   SDL_NewAudioStream(AUDIO_F32SYS, 1, sampleRate, AUDIO_F32SYS, 1, rate_)) {
        if (SDL_AudioStreamPut(stream, samples.data(), int(samples.size() * sizeof(float))) == 0 &&
            SDL_AudioStreamFlush(stream) == 0) {
            // The flush makes the converter's last samples available, so this is the full size:
            // 1000 samples at 22050 Hz become about 2000 at 44100.
            converted->resize(size_t(SDL_AudioStreamAvailable(stream)) / sizeof(float));
            const int got =
                SDL_AudioStreamGet(stream, converted->data(), int(converted->size() * sizeof(float)));
            converted->resize(size_t(std::max(got, 0)) / sizeof(float));
        }
        SDL_FreeAudioStream(stream);
    }
    if (converted->empty()) {
        error = SDL_GetError();
        return 0;
    }
    const int handle = nextClip_++;
    // No lock is needed: the audio thread reaches clips only through channels, and adding to a map
    // leaves the earlier clips where they are.
    clips_.emplace(handle, std::move(converted));
    return handle;
}

int SdlAudioOutput::allocateChannels(int count) {
    if (!device_) return 0;
    Lock lock(device_);
    // Resizing may move the array the callback reads, hence the lock. A smaller count drops the
    // sounds in the channels cut off; a negative one counts as 0.
    channels_.resize(size_t(std::max(count, 0)));
    return int(channels_.size());
}

int SdlAudioOutput::play(int clip, bool loop) {
    const auto it = clips_.find(clip);
    if (!device_ || it == clips_.end()) return -1;
    Lock lock(device_);
    const auto free =
        std::find_if(channels_.begin(), channels_.end(), [](const MixChannel& c) { return !c.playing(); });
    // With every channel busy the new sound is refused; no playing sound is cut off for it.
    if (free == channels_.end()) return -1;
    *free = MixChannel{it->second.get(), 0, loop, 1.0f};
    return int(free - channels_.begin());
}

void SdlAudioOutput::halt(int channel) {
    if (!device_ || channel < 0) return;
    Lock lock(device_);
    if (size_t(channel) < channels_.size()) channels_[size_t(channel)] = MixChannel{};
}

void SdlAudioOutput::setVolume(int channel, float volume) {
    if (!device_ || channel < 0) return;
    // play puts a new MixChannel in the slot, so a volume has to be set after play to affect that
    // sound.
    Lock lock(device_);
    if (size_t(channel) < channels_.size())
        channels_[size_t(channel)].volume = std::clamp(volume, 0.0f, 1.0f);
}

bool SdlAudioOutput::isPlaying(int channel) const {
    if (!device_ || channel < 0) return false;
    Lock lock(device_);
    return size_t(channel) < channels_.size() && channels_[size_t(channel)].playing();
}

bool SdlAudioOutput::lost() const {
    // SDL stops a device it lost and leaves it stopped; this one is never paused or stopped otherwise.
    return device_ && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED;
}

} // namespace mk::sdl
