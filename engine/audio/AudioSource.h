#pragma once
// Plays clips on the host's audio device: once or looping, with a volume and a mixer group.
#include "engine/platform/Host.h"
#include "engine/scene/Component.h"
#include <memory>
#include <string>

namespace mk {

using AudioClip = std::shared_ptr<const ClipData>;

// A named mixer route (the card-destroy sounds go through their own group).
struct MixerGroup {
    std::string name = "Master";
};

class AudioSource : public Component {
  public:
    AudioClip clip;
    bool loop = false;
    bool playOnAwake = false;
    MixerGroup output;

    float volume() const { return volume_; }
    void setVolume(float v);
    void play();
    void playOneShot(const AudioClip& c, float scale = 1);
    void stop();
    bool isPlaying() const;
    static float clipLength(const AudioClip& c) { return c ? c->length() : 0.0f; }

  protected:
    void start() override;
    void onDisable() override { stop(); }
    void onDestroy() override { stop(); }

  private:
    float volume_ = 1;
    int voice_ = 0;
};

} // namespace mk
