/*
 * Drives the mixer's audio output with hand-made source states and checks which channel an id
 * gets, how loud it is and whether it counts as playing. A run without a sound device is forced
 * through the environment, and the log shows that trouble met repeatedly is reported once. A last
 * test maps platform names to identities.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "engine/sdl/mixer_audio.hpp"
#include "engine/sdl/sdl_platform.hpp"
#include "sdl_fixture.hpp"

namespace gloam::engine::sdl {
namespace {

class MixerAudioTest : public test::SdlTest {};

AudioSourceState source(std::uint64_t id, const char* clip, bool music = false) {
    AudioSourceState s;
    s.id = id;
    s.clip = clip;
    s.music = music;
    // In these tests music loops and effects play once.
    s.loop = music;
    return s;
}

TEST_F(MixerAudioTest, MusicOnItsChannelMutedKeepsPlaying) {
    MixerAudio audio;
    ASSERT_TRUE(audio.hasDevice()) << "the dummy audio driver opens a device";
    auto music = source(1, "Audio/music_loop", true);
    music.mute = true;
    audio.play(music);
    EXPECT_TRUE(audio.isPlaying(1));
    EXPECT_EQ(audio.channelOf(1), MixerAudio::kMusicChannel);
    // Muting takes the channel's volume to 0 without stopping it, so the clip is still playing
    // when the mute is lifted.
    EXPECT_EQ(audio.channelVolume(1), 0);
    music.mute = false;
    music.volume = 0.5f;
    audio.update(music);
    EXPECT_TRUE(audio.isPlaying(1));
    // The mixer's full volume is 128, so 0.5 gives 64.
    EXPECT_EQ(audio.channelVolume(1), 64);

    auto click = source(2, "Audio/button_click");
    audio.play(click);
    EXPECT_TRUE(audio.isPlaying(2));
    EXPECT_NE(audio.channelOf(2), MixerAudio::kMusicChannel);
    const int channel = audio.channelOf(2);
    audio.play(click);  // restarts on the same channel
    EXPECT_EQ(audio.channelOf(2), channel);
    audio.stop(2);
    EXPECT_FALSE(audio.isPlaying(2));
    audio.release(1);
    EXPECT_FALSE(audio.isPlaying(1));
}

TEST_F(MixerAudioTest, MissingClipIsLoggedOnceAndSilent) {
    MixerAudio audio;
    audio.play(source(3, "Audio/no_such_sound"));
    // The same id and clip again: the second failure must add no line to the log.
    audio.play(source(3, "Audio/no_such_sound"));
    EXPECT_FALSE(audio.isPlaying(3));
    int lines = 0;
    for (const auto& l : log.lines())
        lines += l.text.find("no_such_sound") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(MixerAudioTest, WithoutADeviceEverythingIsSilent) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because changing the variable may invalidate the pointer from getenv.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The inner block ends the mixer's life before the variable is put back.
        MixerAudio audio;
        EXPECT_FALSE(audio.hasDevice());
        audio.play(source(4, "Audio/button_click"));
        EXPECT_TRUE(audio.isPlaying(4)) << "kept as playing, as a silent output does";
        audio.release(4);
        EXPECT_FALSE(audio.isPlaying(4));
    }
    if (before) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        // A variable that was not set is removed again, since an empty value is not the same as
        // none.
        unsetenv("SDL_AUDIODRIVER");
    }
    int lines = 0;
    for (const auto& l : log.lines())
        lines += l.text.find("no sound") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(SdlPlatform, IdentityFromThePlatformName) {
    const struct {
        const char* name;
        PlatformId id;
    } cases[] = {{"Android", PlatformId::Android},
                 {"iOS", PlatformId::IOS},
                 {"Linux", PlatformId::Other},
                 {"Windows", PlatformId::Other},
                 {"Mac OS X", PlatformId::Other}};
    for (const auto& c : cases)
        EXPECT_EQ(platformFromName(c.name), c.id) << c.name;
    EXPECT_EQ(SdlPlatform().identity(), PlatformId::Other);
}

}  // namespace
}  // namespace gloam::engine::sdl
