#pragma once
// Sound through SDL2_mixer: clips made in memory are converted to the device's format once, then
// played on one of many channels. Without an audio device every call does nothing.
#include "engine/platform/Host.h"
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct Mix_Chunk;

namespace mk::sdl {

class SdlAudio final : public AudioDevice {
  public:
    SdlAudio(); // opens the device, or logs once that the game carries on silent
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int play(const ClipData& clip, float volume, bool loop, const std::string& group) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;

    bool open() const { return open_; }

  private:
    struct Converted {
        std::vector<unsigned char> bytes; // in the device's format
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunkFor(const ClipData& clip);
    int channelOf(int voice) const; // -1 when the voice has ended or was replaced
    int groupTag(const std::string& group);

    bool open_ = false;
    int rate_ = 0, channels_ = 0;
    unsigned short format_ = 0;
    std::map<std::string, std::unique_ptr<Converted>> clips_; // by clip name, size and rate
    std::vector<int> voiceOnChannel_;                         // which voice each channel plays
    std::unordered_map<std::string, int> groups_;
    std::unordered_set<std::string> badClips_;
    int nextVoice_ = 1;
};

} // namespace mk::sdl
