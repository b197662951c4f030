#pragma once
// The sound device through SDL2_mixer. SDL's audio is started on the first open and then stays up
// while the game runs, so that SDL keeps watching for devices being plugged in; the device itself
// is opened and closed on demand.
#include "backends/sdl/AudioOutput.h"
#include <map>
#include <memory>

struct Mix_Chunk;

namespace mk::sdl {

class MixerOutput final : public AudioOutput {
  public:
    MixerOutput() = default;
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    bool open(std::string& error) override;
    void close() override;
    int load(const std::vector<float>& samples, int sampleRate, std::string& error) override;
    int allocateChannels(int count) override;
    int play(int clip, bool loop) override;
    void halt(int channel) override;
    void setVolume(int channel, float volume) override;
    bool isPlaying(int channel) const override;

  private:
    struct Clip {
        std::vector<unsigned char> bytes; // in the device's format
        Mix_Chunk* chunk = nullptr;
    };

    bool subsystem_ = false, open_ = false;
    int rate_ = 0, channels_ = 0;
    unsigned short format_ = 0;
    std::map<int, std::unique_ptr<Clip>> clips_;
    int nextClip_ = 1;
};

} // namespace mk::sdl
