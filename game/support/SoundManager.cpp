/*
 * Plays one-shot clips on pooled copies of a sound template. The three public methods differ only
 * in the mixer group and volume key they hand to playOnce, which spawns a copy, sets it up, plays
 * it and starts its release timer.
 */
#include "game/support/SoundManager.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "game/support/DestroyAfterTime.h"
#include "game/support/ObjectPool.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"

namespace mk {

void SoundManager::InstSound(const AudioClip& clip) {
    playOnce(clip, nullptr, keys::Sound);
}

void SoundManager::PlaySoundOnMixer(const AudioClip& clip, const MixerGroup& group) {
    playOnce(clip, &group, keys::Sound);
}

void SoundManager::PlayMusicClip(const AudioClip& clip) {
    playOnce(clip, nullptr, keys::Music);
}

const MixerGroup& SoundManager::templateOutput() {
    // Built once from a temporary copy of the template and then cached; a template without an
    // AudioSource leaves the default group cached.
    if (!templateOutput_) {
        templateOutput_ = MixerGroup{};
        if (auto copy = audioTemplate.build())
            if (auto* source = copy->getComponent<AudioSource>()) templateOutput_ = source->output;
    }
    return *templateOutput_;
}

void SoundManager::playOnce(const AudioClip& clip, const MixerGroup* group, std::string_view volumeKey) {
    SceneObject* sound = ObjectPool::Spawn(audioTemplate, object().position(), object().rotation());
    if (!sound) {
        logWarning("sound manager: the sound template " + audioTemplate.name() +
                   " made no object; sound skipped");
        return;
    }
    if (auto* source = sound->getComponent<AudioSource>()) {
        source->clip = clip;
        source->output = group ? *group : templateOutput();
        // The read is clamped to 0 to 10, so the volume stays within 0.0 to 1.0: a stored 7 gives
        // 0.7. Dividing by 10 instead of 10.0 would truncate that 7 to 0.
        source->setVolume(float(readSavedInt(volumeKey) / 10.0));
        source->play();
    } else {
        logWarning("sound manager: the sound object " + sound->name + " has no AudioSource");
    }
    if (auto* timer = sound->getComponent<DestroyAfterTime>())
        timer->startRoutine(timer->ReleaseAfter(AudioSource::clipLength(clip)));
    else
        logWarning("sound manager: the sound object " + sound->name +
                   " has no DestroyAfterTime; it stays shown");
}

} // namespace mk
