#pragma once
// The sound device as the game's player uses it: opened and closed as devices come and go, clips
// loaded in its own format, channels played. SDL_mixer's is MixerOutput; tests use one of their own.
#include <string>
#include <vector>

namespace mk::sdl {

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Opens the system's default output device; false, with the reason in `error`, when none answers.
    virtual bool open(std::string& error) = 0;
    // Stops every channel, frees every loaded clip and lets the device go.
    virtual void close() = 0;
    // A mono clip (-1..1) converted to the open device's format; a handle > 0, or 0 (reason in
    // `error`) when it cannot be converted.
    virtual int load(const std::vector<float>& samples, int sampleRate, std::string& error) = 0;
    // Opens channels up to `count` (keeping those there); returns how many there are now.
    virtual int allocateChannels(int count) = 0;
    // Plays a loaded clip on a free channel; the channel, or -1 when every channel is busy.
    virtual int play(int clip, bool loop) = 0;
    virtual void halt(int channel) = 0;
    virtual void setVolume(int channel, float volume) = 0; // 0..1
    virtual bool isPlaying(int channel) const = 0;
};

} // namespace mk::sdl
