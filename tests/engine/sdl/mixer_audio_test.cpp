/*
 * Plays sources through MixerAudio and asks it, by source id, whether they play, on which channel
 * and how loud. Music goes to a stream and effects are decoded to channels, and the tests check
 * that neither disturbs the other. Clips that are missing or unreadable must give silence and one
 * log line, however often they are played. A last test maps platform names to identities.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources.hpp"
#include "engine/sdl/mixer_audio.hpp"
#include "engine/sdl/sdl_platform.hpp"
#include "sdl_fixture.hpp"

namespace gloam::engine::sdl {
namespace {

class MixerAudioTest : public test::SdlTest {};

// Music loops and effects play once, so the loop flag simply follows the music flag.
AudioSourceState source(std::uint64_t id, const char* clip, bool music = false) {
    AudioSourceState s;
    s.id = id;
    s.clip = clip;
    s.music = music;
    s.loop = music;
    return s;
}

TEST_F(MixerAudioTest, MusicStreamsMutedKeepsPlayingAndEffectsAreDecoded) {
    MixerAudio audio;
    ASSERT_TRUE(audio.hasDevice()) << "the dummy audio driver opens a device";
    auto music = source(1, "Audio/music_loop", true);
    // Muting must differ from stopping: the source still counts as playing, at volume 0.
    music.mute = true;
    audio.play(music);
    EXPECT_TRUE(audio.isPlaying(1));
    EXPECT_EQ(audio.channelOf(1), MixerAudio::kMusicStream);
    EXPECT_EQ(audio.channelVolume(1), 0);
    EXPECT_EQ(audio.decodedClips(), 0u) << "the music is streamed, not decoded whole";
    audio.play(music);  // a restart streams the same file again
    EXPECT_TRUE(audio.isPlaying(1));
    EXPECT_EQ(audio.channelVolume(1), 0);
    music.mute = false;
    music.volume = 0.5f;
    audio.update(music);
    EXPECT_TRUE(audio.isPlaying(1));
    // Half of the mixer's full volume of 128.
    EXPECT_EQ(audio.channelVolume(1), 64);

    auto click = source(2, "Audio/button_click");
    audio.play(click);
    EXPECT_TRUE(audio.isPlaying(2));
    EXPECT_EQ(audio.decodedClips(), 1u) << "an effect is decoded once";
    EXPECT_GE(audio.channelOf(2), 0);
    const int channel = audio.channelOf(2);
    audio.play(click);  // restarts on the same channel
    EXPECT_EQ(audio.channelOf(2), channel);
    audio.stop(2);
    EXPECT_FALSE(audio.isPlaying(2));
    EXPECT_TRUE(audio.isPlaying(1)) << "effects leave the music playing";
    audio.release(1);
    EXPECT_FALSE(audio.isPlaying(1));
    // A released source has no volume at all, so -1 sets it apart from a muted one, which gives 0.
    EXPECT_EQ(audio.channelVolume(1), -1);
}

TEST_F(MixerAudioTest, MusicThatCannotBeReadIsLoggedOnceAndSilent) {
    MixerAudio audio;
    test::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "Audio");
    // The file exists and starts like an Ogg file, so the lookup succeeds and the failure comes
    // only when it is opened as music.
    std::ofstream(folder.path() / "Audio" / "broken.ogg", std::ios::binary) << "OggS not really";
    Resources::setRoot(folder.path());
    // Played twice to show that the second failure adds no line to the log.
    for (int i = 0; i < 2; ++i)
        audio.play(source(5, "Audio/broken", true));
    audio.play(source(6, "Audio/missing", true));
    EXPECT_FALSE(audio.isPlaying(5));
    EXPECT_FALSE(audio.isPlaying(6));
    int broken = 0, missing = 0;
    for (const auto& l : log.lines()) {
        // The comparison is true or false and adds 1 or 0, so this counts the lines that name the
        // clip.
        broken += l.text.find("broken") != std::string::npos;
        missing += l.text.find("missing") != std::string::npos;
    }
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(missing, 1);
}

TEST_F(MixerAudioTest, MissingClipIsLoggedOnceAndSilent) {
    MixerAudio audio;
    audio.play(source(3, "Audio/no_such_sound"));
    audio.play(source(3, "Audio/no_such_sound"));
    EXPECT_FALSE(audio.isPlaying(3));
    int lines = 0;
    for (const auto& l : log.lines())
        lines += l.text.find("no_such_sound") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(MixerAudioTest, WithoutADeviceEverythingIsSilent) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied now, because setenv may change or free the text that getenv pointed at. Later on, the
    // old pointer is only compared with null.
    const std::string saved = before ? before : "";
    // The driver's name must be in place before MixerAudio is constructed, and the inner block
    // ends the mixer before the old value is put back.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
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
        // A variable that was not set is removed again, since setting it to an empty text would
        // not be the same state.
        unsetenv("SDL_AUDIODRIVER");
    }
    int lines = 0;
    for (const auto& l : log.lines())
        lines += l.text.find("no sound") != std::string::npos;
    // The missing device is reported once, and playing a clip without it adds no second line.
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
    // This asks the machine the test runs on, so it expects a desktop and would not hold on a
    // phone.
    EXPECT_EQ(SdlPlatform().identity(), PlatformId::Other);
}

}  // namespace
}  // namespace gloam::engine::sdl
