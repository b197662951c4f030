/*
 * Plays clips through an `AudioOutput` whose device may come and go, giving the game voice numbers
 * that are separate from device channels. A sound passes from `play` to `startOnChannel`, which
 * gets the loaded clip from `clipFor`, finds a channel and records the voice in `voiceOnChannel_`.
 * Loops are also held in `loops_`, which outlives the device, so `tryOpen` can restart them under
 * the same voice numbers. `start` has to come first: until then `deviceAdded` does nothing.
 */
#include "backends/sdl/SoundPlayer.h"
#include "engine/platform/Log.h"
#include <algorithm>
#include <cstdint>

namespace mk::sdl {
namespace {

// A clip named "click" with 4410 samples at 44100 Hz gets the key "click#4410#44100".
std::string clipKey(const ClipData& clip) {
    // Clips are named by the code that makes them; a nameless one is known by its samples.
    std::string key = clip.name;
    if (key.empty()) key.append("@").append(std::to_string(reinterpret_cast<uintptr_t>(clip.samples.data())));
    // A clip still to be rendered has no samples to count, so its declared count is used and the
    // key is known without synthesising it.
    key.append("#").append(std::to_string(
        clip.samples.empty() && clip.render ? clip.sampleCount : int64_t(clip.samples.size())));
    key.append("#").append(std::to_string(clip.sampleRate));
    return key;
}

} // namespace

SoundPlayer::SoundPlayer(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {}

SoundPlayer::~SoundPlayer() {
    close();
}

void SoundPlayer::start() {
    if (started_) return;
    // Set before the attempt, so that a failed start still lets `deviceAdded` try later.
    started_ = true;
    tryOpen(true);
}

bool SoundPlayer::tryOpen(bool logFailure) {
    if (open_) return true;
    std::string error;
    if (!output_ || !output_->open(error)) {
        if (logFailure)
            logWarning("no audio device: " + error + "; the game is silent until one is plugged in");
        return false;
    }
    // Sized to what the device granted, which may be fewer than asked; 0 marks a channel without a
    // voice.
    voiceOnChannel_.assign(size_t(std::max(output_->allocateChannels(kChannels), 0)), 0);
    open_ = true;
    // The loops asked for while there was no device start now, each from its beginning.
    for (const Loop& loop : loops_)
        startOnChannel(loop.clip, loop.volume, true, loop.voice);
    return true;
}

// Leaves `loops_` alone so they can start again on the next device; one-shot sounds are forgotten
// with their channels.
void SoundPlayer::close() {
    if (!open_) return;
    output_->close();
    open_ = false;
    clips_.clear(); // they were in the device's format; a new device may have another
    // A clip this device could not convert gets another chance on the next one.
    badClips_.clear();
    voiceOnChannel_.clear();
}

void SoundPlayer::deviceAdded() {
    if (started_ && !open_ && tryOpen(false)) logInfo("an audio device appeared: sound is on");
}

void SoundPlayer::deviceRemoved() {
    if (!open_) return;
    // Has to come before `tryOpen`, which returns at once while `open_` is set.
    close();
    if (tryOpen(false))
        logInfo("the audio device went away; sound goes on through another one");
    else
        logWarning("the audio device went away; the game is silent until one is plugged in");
}

int SoundPlayer::clipFor(const ClipData& clip) {
    const std::string key = clipKey(clip);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    // Failures are remembered, so a bad clip is rendered and warned about once per opened device,
    // not on every play.
    if (badClips_.count(key)) return 0;
    // A clip made on first play is synthesised now, once: only the device's copy is kept.
    std::vector<float> made;
    if (clip.samples.empty() && clip.render) made = clip.render();
    const std::vector<float>& samples = made.empty() ? clip.samples : made;
    if (samples.empty() || clip.sampleRate <= 0) {
        logWarning("sound \"" + clip.name + "\" not played: it has no samples or no sample rate");
        badClips_.insert(key);
        return 0;
    }
    std::string error;
    const int loaded = output_->load(samples, clip.sampleRate, error);
    if (loaded <= 0) {
        logWarning("sound \"" + clip.name + "\" not played: cannot convert it (" + error + ")");
        badClips_.insert(key);
        return 0;
    }
    clips_.emplace(key, loaded);
    return loaded;
}

bool SoundPlayer::startOnChannel(const ClipData& clip, float volume, bool loop, int voice) {
    const int loaded = clipFor(clip);
    if (loaded <= 0) return false;
    int channel = output_->play(loaded, loop);
    // Doubles from the current count, 64 to 128 to 256, and stops there. With no channels at all
    // doubling would give 0, hence the check for empty.
    if (channel < 0 && !voiceOnChannel_.empty() && int(voiceOnChannel_.size()) < kMostChannels) {
        // Every channel busy: open more and try again.
        const int more = std::min(int(voiceOnChannel_.size()) * 2, kMostChannels);
        // Voices already on channels keep their places; added channels start at 0.
        voiceOnChannel_.resize(size_t(std::max(output_->allocateChannels(more), 0)), 0);
        channel = output_->play(loaded, loop);
    }
    if (channel < 0) return false;
    if (channel >= int(voiceOnChannel_.size())) { // a channel this player did not open
        output_->halt(channel);
        return false;
    }
    output_->setVolume(channel, volume);
    // Overwrites the voice that had this channel before, which is how an ended sound loses its
    // place.
    voiceOnChannel_[size_t(channel)] = voice;
    return true;
}

int SoundPlayer::newVoice() {
    // Voices count from 1, because 0 means both a free channel and "not played".
    const int voice = nextVoice_++;
    if (nextVoice_ <= 0) nextVoice_ = 1;
    return voice;
}

int SoundPlayer::play(const ClipData& clip, float volume, bool loop, const std::string&) {
    if (loop) {
        // A loop is the game's until it is stopped, heard whenever there is a device to hear it on.
        const int voice = newVoice();
        // The result is ignored on purpose: a loop that found no channel is still held below and
        // tried again when a device next opens.
        if (open_) startOnChannel(clip, volume, true, voice);
        loops_.push_back({voice, clip, volume});
        return voice;
    }
    // One-shot sounds are not kept for later: by the time a device appears their moment has
    // passed.
    if (!open_) return 0;
    const int voice = newVoice();
    return startOnChannel(clip, volume, false, voice) ? voice : 0;
}

int SoundPlayer::channelOf(int voice) const {
    // Without the check on `voice`, 0 would match the first free channel.
    if (!open_ || voice <= 0) return -1;
    const auto it = std::find(voiceOnChannel_.begin(), voiceOnChannel_.end(), voice);
    return it == voiceOnChannel_.end() ? -1 : int(it - voiceOnChannel_.begin());
}

// The pointer is good only until `loops_` next changes.
SoundPlayer::Loop* SoundPlayer::loopOf(int voice) {
    const auto it =
        std::find_if(loops_.begin(), loops_.end(), [voice](const Loop& l) { return l.voice == voice; });
    return it == loops_.end() ? nullptr : &*it;
}

void SoundPlayer::stop(int voice) {
    // Done even without a device, or the loop would start when one opens.
    std::erase_if(loops_, [voice](const Loop& l) { return l.voice == voice; });
    const int channel = channelOf(voice);
    if (channel < 0) return;
    output_->halt(channel);
    voiceOnChannel_[size_t(channel)] = 0;
}

void SoundPlayer::setVolume(int voice, float volume) {
    // Kept with the loop so that a restart on another device uses the latest volume, not the first
    // one.
    if (Loop* loop = loopOf(voice)) loop->volume = volume;
    const int channel = channelOf(voice);
    if (channel >= 0) output_->setVolume(channel, volume);
}

// A loop counts as playing until it is stopped, even while it waits for a device.
bool SoundPlayer::isPlaying(int voice) const {
    if (voice > 0 &&
        std::any_of(loops_.begin(), loops_.end(), [voice](const Loop& l) { return l.voice == voice; }))
        return true;
    const int channel = channelOf(voice);
    // A voice stays on its channel entry after its sound ends, so the output has to be asked as
    // well.
    return channel >= 0 && output_->isPlaying(channel);
}

} // namespace mk::sdl
