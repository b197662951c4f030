/*
 * Adds the playing channels into a cleared stereo buffer and clamps only the finished sum, so the
 * order of the channels does not decide what is cut off. A channel merely points at its samples,
 * so a clip must stay in memory, unchanged, while it plays.
 */
#include "backends/sdl/ChannelMix.h"
#include <algorithm>

namespace mk::sdl {

void mixChannels(std::vector<MixChannel>& channels, float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + std::size_t(frames) * 2, 0.0f);
    for (MixChannel& channel : channels) {
        if (!channel.playing()) continue;
        const std::vector<float>& samples = *channel.samples;
        for (int frame = 0; frame < frames; ++frame) {
            if (channel.position >= samples.size()) {
                // An empty clip is freed even when looping, since going back to 0 would read past
                // its end.
                if (!channel.loop || samples.empty()) {
                    channel = MixChannel{};
                    break;
                }
                channel.position = 0;
            }
            const float value = samples[channel.position++] * channel.volume;
            out[2 * frame] += value;
            out[2 * frame + 1] += value;
        }
        // A one-shot whose last sample was just played is done now, not one buffer later.
        if (channel.playing() && !channel.loop && channel.position >= samples.size()) channel = MixChannel{};
    }
    for (float* sample = out; sample != out + std::size_t(frames) * 2; ++sample)
        *sample = std::clamp(*sample, -1.0f, 1.0f);
}

} // namespace mk::sdl
