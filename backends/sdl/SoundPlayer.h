#pragma once
// The game's sounds on an output device that may be missing at start, appear later or go away.
// Nothing is opened until the host starts the player (after the first frame is shown, so opening a
// device never delays it); without a device a sound is not played and no clip is synthesised. Each
// clip is made (synthesised and converted to the device's format) when first played on a device,
// and only the device's copy is kept. A looping sound (music) asked for while there is no device
// is held and starts when one opens, and it carries on through another device when its own goes.
#include "backends/sdl/AudioOutput.h"
#include "engine/platform/Host.h"
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace mk::sdl {

class SoundPlayer final : public AudioDevice {
  public:
    explicit SoundPlayer(std::unique_ptr<AudioOutput> output);
    ~SoundPlayer() override;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    int play(const ClipData& clip, float volume, bool loop, const std::string& group) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;

    // Opens the device, or logs once that the game is silent until a device appears.
    void start();
    // The system reports a new output device: open one if the player is started and has none.
    void deviceAdded();
    // The open device was unplugged: let it go (its sounds end, loops wait) and try the next one.
    void deviceRemoved();
    bool open() const { return open_; }

    static constexpr int kChannels = 64;      // opened at first
    static constexpr int kMostChannels = 256; // opened at most, doubling when every one is busy

  private:
    // A looping sound: what it plays, kept so that it can start on a device that opens later.
    struct Loop {
        int voice = 0;
        ClipData clip;
        float volume = 1;
    };

    bool tryOpen(bool logFailure);
    void close();
    int clipFor(const ClipData& clip); // the loaded clip, made on first play; 0 when it cannot be
    bool startOnChannel(const ClipData& clip, float volume, bool loop, int voice); // false: not played
    int channelOf(int voice) const; // -1 when the voice is on no channel (ended, replaced, waiting)
    Loop* loopOf(int voice);
    int newVoice();

    std::unique_ptr<AudioOutput> output_;
    bool started_ = false, open_ = false;
    std::unordered_map<std::string, int> clips_; // loaded clips by clip name, length and rate
    std::unordered_set<std::string> badClips_;
    std::vector<int> voiceOnChannel_; // which voice each channel plays
    std::vector<Loop> loops_;         // every looping voice not stopped, on a channel or waiting
    int nextVoice_ = 1;
};

} // namespace mk::sdl
