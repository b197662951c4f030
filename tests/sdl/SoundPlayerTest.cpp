// The sound player on an output of the test's own: silent, with no clip made, until a device opens;
// a device plugged in later is opened and clips are made when first played on it; an unplugged
// device ends its sounds and the next one is tried, with the music carried over; a clip that cannot
// be made is refused once.
#include "backends/sdl/SoundPlayer.h"
#include "engine/platform/Log.h"
#include <gtest/gtest.h>
#include <map>

namespace mk::sdl {
namespace {

// A device that can be there or not, remembering what it was asked to do.
struct FakeOutput final : AudioOutput {
    struct State {
        int devices = 0; // how many devices are plugged in
        bool open = false;
        int opens = 0, loads = 0, channels = 0;
        bool refuseLoads = false;
        std::map<int, int> playing; // channel -> loaded clip
        std::map<int, float> volume;
        std::map<int, bool> looping;
    };
    explicit FakeOutput(State& s) : s(s) {}
    bool open(std::string& error) override {
        if (s.devices == 0) {
            error = "nothing plugged in";
            return false;
        }
        s.open = true;
        ++s.opens;
        return true;
    }
    void close() override {
        s.open = false;
        s.playing.clear();
        s.channels = 0;
    }
    int load(const std::vector<float>&, int, std::string& error) override {
        if (!s.open || s.refuseLoads) {
            error = "refused";
            return 0;
        }
        return ++s.loads;
    }
    int allocateChannels(int count) override { return s.channels = s.open ? count : 0; }
    int play(int clip, bool loop) override {
        for (int c = 0; c < s.channels; ++c)
            if (!s.playing.count(c)) {
                s.playing[c] = clip;
                s.looping[c] = loop;
                return c;
            }
        return -1;
    }
    void halt(int channel) override { s.playing.erase(channel); }
    void setVolume(int channel, float v) override { s.volume[channel] = v; }
    bool isPlaying(int channel) const override { return s.playing.count(channel) > 0; }
    State& s;
};

// A clip made on first play, counting how often it was synthesised.
ClipData madeClip(const std::string& name, int& renders) {
    ClipData clip;
    clip.name = name;
    clip.sampleCount = 4;
    clip.render = [&renders] {
        ++renders;
        return std::vector<float>(4, 0.5f);
    };
    return clip;
}

struct SoundPlayerTest : ::testing::Test {
    FakeOutput::State device;
    SoundPlayer player{std::make_unique<FakeOutput>(device)};
    int renders = 0;
    ClipData click = madeClip("click", renders);
    ClipData music = madeClip("music", renders);
};

TEST_F(SoundPlayerTest, WithoutADeviceNothingIsOpenedPlayedOrSynthesised) {
    EXPECT_EQ(player.play(click, 1, false, "Master"), 0); // not started yet: the first frame is drawing
    LogCapture log;
    player.start();
    EXPECT_FALSE(player.open());
    EXPECT_TRUE(log.contains("silent until one is plugged in"));
    EXPECT_EQ(player.play(click, 1, false, "Master"), 0);
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(device.loads, 0);
}

TEST_F(SoundPlayerTest, ADeviceIsOpenedOnlyWhenThePlayerStarts) {
    device.devices = 1;
    player.deviceAdded(); // SDL reports the devices there at start before the first frame is shown
    EXPECT_FALSE(player.open());
    player.start();
    EXPECT_TRUE(player.open());
    EXPECT_EQ(device.opens, 1);
}

TEST_F(SoundPlayerTest, ADevicePluggedInLaterIsOpenedAndClipsAreMadeOnFirstPlay) {
    player.start();
    device.devices = 1;
    player.deviceAdded();
    ASSERT_TRUE(player.open());
    EXPECT_EQ(renders, 0); // nothing made before it is played
    const int voice = player.play(click, 0.25f, false, "Master");
    EXPECT_GT(voice, 0);
    EXPECT_TRUE(player.isPlaying(voice));
    EXPECT_EQ(device.volume[0], 0.25f);
    const int again = player.play(click, 1, false, "Master");
    EXPECT_NE(again, voice);
    EXPECT_EQ(renders, 1); // made once, played twice
    EXPECT_EQ(device.loads, 1);
    player.stop(voice);
    EXPECT_FALSE(player.isPlaying(voice));
    EXPECT_TRUE(player.isPlaying(again));
    player.deviceAdded(); // a second device while one is open changes nothing
    EXPECT_EQ(device.opens, 1);
}

TEST_F(SoundPlayerTest, MusicAskedForWithoutADeviceStartsWhenOneOpens) {
    const int voice = player.play(music, 0.5f, true, "Music"); // the menu's first frame
    EXPECT_GT(voice, 0);
    EXPECT_TRUE(player.isPlaying(voice)); // the game's music is on, even if nobody hears it yet
    EXPECT_EQ(renders, 0);
    player.setVolume(voice, 0.75f);
    player.start(); // no device yet
    EXPECT_EQ(renders, 0);
    device.devices = 1;
    player.deviceAdded();
    ASSERT_EQ(device.playing.size(), 1u);
    EXPECT_TRUE(device.looping[0]);
    EXPECT_EQ(device.volume[0], 0.75f);
    EXPECT_EQ(renders, 1);
    player.stop(voice);
    EXPECT_FALSE(player.isPlaying(voice));
    EXPECT_TRUE(device.playing.empty());
}

TEST_F(SoundPlayerTest, AnUnpluggedDeviceEndsItsSoundsAndTheNextOneIsTried) {
    device.devices = 2;
    player.start();
    const int shot = player.play(click, 1, false, "Master");
    const int tune = player.play(music, 1, true, "Music");
    ASSERT_TRUE(player.isPlaying(shot));
    LogCapture log;
    device.devices = 1;
    player.deviceRemoved();
    EXPECT_TRUE(player.open());
    EXPECT_EQ(device.opens, 2);
    EXPECT_TRUE(log.contains("another one"));
    EXPECT_FALSE(player.isPlaying(shot));
    EXPECT_TRUE(player.isPlaying(tune));
    ASSERT_EQ(device.playing.size(), 1u); // only the music, started again on the new device
    EXPECT_EQ(renders, 3);                // each clip made again in the new device's format
    // The last one goes: silent, and the music waits for the next device.
    device.devices = 0;
    player.deviceRemoved();
    EXPECT_FALSE(player.open());
    EXPECT_TRUE(log.contains("silent until one is plugged in"));
    EXPECT_EQ(player.play(click, 1, false, "Master"), 0);
    EXPECT_TRUE(player.isPlaying(tune));
    device.devices = 1;
    player.deviceAdded();
    EXPECT_EQ(device.playing.size(), 1u);
}

TEST_F(SoundPlayerTest, AClipThatCannotBeMadeIsRefusedOnce) {
    device.devices = 1;
    player.start();
    struct Case {
        const char* what;
        ClipData clip;
        bool refuseLoads;
    };
    ClipData empty;
    empty.name = "hollow";
    ClipData noRate = madeClip("mute", renders);
    noRate.sampleRate = 0;
    for (const Case& c : {Case{"no samples", empty, false}, Case{"no sample rate", noRate, false},
                          Case{"the device refuses it", madeClip("odd", renders), true}}) {
        SCOPED_TRACE(c.what);
        device.refuseLoads = c.refuseLoads;
        LogCapture log;
        const int rendersBefore = renders;
        EXPECT_EQ(player.play(c.clip, 1, false, "Master"), 0);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.clip.name));
        log.clear();
        EXPECT_EQ(player.play(c.clip, 1, false, "Master"), 0);
        EXPECT_TRUE(log.lines().empty()); // not tried, nor logged, again
        EXPECT_LE(renders - rendersBefore, 1);
    }
    device.refuseLoads = false;
    EXPECT_GT(player.play(click, 1, false, "Master"), 0); // the others still play
}

TEST_F(SoundPlayerTest, MoreChannelsAreOpenedWhenEveryOneIsBusyUpToTheLimit) {
    device.devices = 1;
    player.start();
    int played = 0;
    for (int i = 0; i < SoundPlayer::kMostChannels + 10; ++i)
        played += player.play(click, 1, false, "Master") > 0;
    EXPECT_EQ(played, SoundPlayer::kMostChannels);
    EXPECT_EQ(device.channels, SoundPlayer::kMostChannels);
}

} // namespace
} // namespace mk::sdl
