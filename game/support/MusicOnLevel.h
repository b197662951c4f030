#pragma once
// Sets the music volume from the settings and keeps the first music player alive across scene
// loads, so the music does not restart when the level is loaded again for the next floor.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace mk {

class MusicOnLevel : public Component {
  public:
    Ref<AudioSource> audioSource; // the music player; clip, looping and play-at-start come from the scene

    // The music kept across loads; empty again once its object is gone.
    static Ref<MusicOnLevel> keptMusic;

  protected:
    void start() override;
};

} // namespace mk
