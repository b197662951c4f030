// The game's mixing: channels summed at their volumes into both sides, a one-shot freeing its
// channel at its end, a loop starting again, and a loud sum kept within -1..1.
#include "backends/sdl/ChannelMix.h"
#include <gtest/gtest.h>

namespace mk::sdl {
namespace {

std::vector<float> mixed(std::vector<MixChannel>& channels, int frames) {
    std::vector<float> out(size_t(frames) * 2, 7.0f); // whatever the buffer held before
    mixChannels(channels, out.data(), frames);
    return out;
}

TEST(ChannelMix, ChannelsAreSummedAtTheirVolumesIntoBothSides) {
    const std::vector<float> a{0.5f, 0.5f, 0.5f, 0.5f}, b{0.2f, -0.2f, 0.2f, -0.2f};
    std::vector<MixChannel> channels(3); // the middle one free
    channels[0] = {&a, 0, false, 0.5f};
    channels[2] = {&b, 0, false, 1.0f};
    const std::vector<float> out = mixed(channels, 2);
    const std::vector<float> expected{0.45f, 0.45f, 0.05f, 0.05f};
    ASSERT_EQ(out.size(), expected.size());
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    EXPECT_EQ(channels[0].position, 2u);
    EXPECT_FALSE(channels[1].playing());
}

TEST(ChannelMix, AOneShotFreesItsChannelAtItsEndAndALoopStartsAgain) {
    const std::vector<float> shot{0.1f, 0.2f, 0.3f}, tune{0.25f, -0.25f};
    std::vector<MixChannel> channels(2);
    channels[0] = {&shot, 0, false, 1.0f};
    channels[1] = {&tune, 0, true, 1.0f};
    const std::vector<float> out = mixed(channels, 5);
    const std::vector<float> left{0.35f, -0.05f, 0.55f, -0.25f, 0.25f};
    for (size_t i = 0; i < left.size(); ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], left[i]) << i;
        EXPECT_FLOAT_EQ(out[2 * i + 1], left[i]) << i;
    }
    EXPECT_FALSE(channels[0].playing()); // done, free for the next sound
    EXPECT_TRUE(channels[1].playing());
    EXPECT_EQ(channels[1].position, 1u);
    // A clip ending exactly with the buffer is done at once too.
    channels[0] = {&shot, 0, false, 1.0f};
    mixed(channels, 3);
    EXPECT_FALSE(channels[0].playing());
}

TEST(ChannelMix, ALoudSumIsKeptWithinRangeAndSilenceIsZero) {
    const std::vector<float> loud(4, 0.9f);
    std::vector<MixChannel> channels{{&loud, 0, false, 1.0f}, {&loud, 0, false, 1.0f}};
    for (float v : mixed(channels, 2))
        EXPECT_FLOAT_EQ(v, 1.0f);
    channels.clear();
    for (float v : mixed(channels, 4))
        EXPECT_FLOAT_EQ(v, 0.0f);
}

} // namespace
} // namespace mk::sdl
