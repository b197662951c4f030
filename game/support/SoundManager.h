#pragma once
// Plays one-shot clips through pooled sound objects at the volumes stored in the settings.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include <optional>
#include <string_view>

namespace mk {

class SoundManager : public Component {
  public:
    // The sound object: an AudioSource and a DestroyAfterTime; the scene's pool holds a cache of it.
    Prefab audioTemplate;

    // Plays the clip once at the "Sound" volume.
    void InstSound(const AudioClip& clip);
    // As InstSound, routed through the mixer group (the card-destroy sound).
    void PlaySoundOnMixer(const AudioClip& clip, const MixerGroup& group);
    // Plays the clip once at the "Music" volume (the run-start sound).
    void PlayMusicClip(const AudioClip& clip);

  private:
    void playOnce(const AudioClip& clip, const MixerGroup* group, std::string_view volumeKey);
    // The routing the template's sound source was made with, so a pooled object that carried the
    // card-destroy group goes back to it for the next plain sound.
    const MixerGroup& templateOutput();
    std::optional<MixerGroup> templateOutput_;
};

} // namespace mk
