#pragma once
// The sound device through SDL's own audio: clips converted to the device's rate once, mixed by the
// game (ChannelMix) as SDL asks for more sound. SDL's audio is started on the first open and then
// stays up while the game runs, so that SDL keeps watching for devices being plugged in; the device
// itself is opened and closed on demand.
#include "backends/sdl/AudioOutput.h"
#include "backends/sdl/ChannelMix.h"
#include <SDL.h>
#include <map>
#include <memory>

namespace mk::sdl {

class SdlAudioOutput final : public AudioOutput {
  public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool open(std::string& error) override;
    void close() override;
    int load(const std::vector<float>& samples, int sampleRate, std::string& error) override;
    int allocateChannels(int count) override;
    int play(int clip, bool loop) override;
    void halt(int channel) override;
    void setVolume(int channel, float volume) override;
    bool isPlaying(int channel) const override;
    bool lost() const override;

  private:
    static void fill(void* self, Uint8* stream, int length); // SDL's audio thread asks for sound

    // Holds SDL's audio thread off the channels while it lives.
    class Lock {
      public:
        explicit Lock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
        ~Lock() { SDL_UnlockAudioDevice(device_); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

      private:
        SDL_AudioDeviceID device_;
    };

    bool subsystem_ = false;
    SDL_AudioDeviceID device_ = 0; // 0: none open
    int rate_ = 0;
    std::vector<MixChannel> channels_;                               // shared with the audio thread
    std::map<int, std::unique_ptr<const std::vector<float>>> clips_; // at the device's rate
    int nextClip_ = 1;
};

} // namespace mk::sdl
