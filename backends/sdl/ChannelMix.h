#pragma once
// The game's own sound mixing: each channel plays a mono clip (at the device's rate) at its volume,
// once or looping, and the channels are summed into the device's stereo buffer.
#include <cstddef>
#include <vector>

namespace mk::sdl {

struct MixChannel {
    const std::vector<float>* samples = nullptr; // nullptr: the channel is free
    std::size_t position = 0;                    // the next sample to play
    bool loop = false;
    float volume = 1; // 0..1
    bool playing() const { return samples != nullptr; }
};

// Fills `frames` stereo frames of `out` (interleaved left, right) with every playing channel, summed
// and kept within -1..1. A clip played to its end frees its channel; a loop starts again.
void mixChannels(std::vector<MixChannel>& channels, float* out, int frames);

} // namespace mk::sdl
