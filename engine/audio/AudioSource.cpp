/*
 * Forwards playback to the current engine's audio host and keeps one voice handle, with 0 for
 * none. Starting a clip replaces that voice, while one-shots are not tracked, so later stops and
 * volume changes do not reach them.
 */
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include <algorithm>

namespace mk {

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (voice_ && Engine::hasCurrent()) Engine::current().host().audio().setVolume(voice_, volume_);
}

void AudioSource::play() {
    if (!clip || !Engine::hasCurrent()) return;
    stop();
    voice_ = Engine::current().host().audio().play(*clip, volume_, loop, output.name);
}

// The scaled volume is clamped: 0.5 with scale 3 plays at 1.
void AudioSource::playOneShot(const AudioClip& c, float scale) {
    if (!c || !Engine::hasCurrent()) return;
    Engine::current().host().audio().play(*c, std::clamp(volume_ * scale, 0.0f, 1.0f), false, output.name);
}

void AudioSource::stop() {
    if (voice_ && Engine::hasCurrent()) Engine::current().host().audio().stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return voice_ && Engine::hasCurrent() && Engine::current().host().audio().isPlaying(voice_);
}

void AudioSource::start() {
    if (playOnAwake) play();
}

} // namespace mk
