// The reading voice on the mixer: its own channel beside a full set of effects, halted at once,
// and silent (said once in the log) without a sound device.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/sdl/mixer_audio.hpp"
#include "engine/sdl/mixer_speech_output.hpp"
#include "sdl_fixture.hpp"

namespace gloam::engine::sdl {
namespace {

class MixerSpeechOutputTest : public test::SdlTest {};

// A second of a 440 Hz tone at the synthesiser's rate.
std::vector<std::int16_t> tone() {
    std::vector<std::int16_t> samples(22050);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 0.125));
    return samples;
}

TEST_F(MixerSpeechOutputTest, TheVoicePlaysOnItsOwnChannelWhileEveryEffectChannelIsBusy) {
    MixerAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    for (std::uint64_t id = 1; id <= MixerAudio::kChannels + 2; ++id) {
        AudioSourceState click;
        click.id = id;
        click.clip = "Audio/button_click";
        audio.play(click);
    }
    MixerSpeechOutput voice;
    EXPECT_FALSE(voice.playing());
    ASSERT_TRUE(voice.play(tone(), 22050));
    EXPECT_TRUE(voice.playing());
    for (std::uint64_t id = 1; id <= MixerAudio::kChannels + 2; ++id)
        EXPECT_NE(audio.channelOf(id), MixerAudio::kSpeechChannel) << "effects keep off it";
    ASSERT_TRUE(voice.play(tone(), 16000)) << "another rate is converted too";
    EXPECT_TRUE(voice.playing());
    voice.halt();
    EXPECT_FALSE(voice.playing());
}

TEST_F(MixerSpeechOutputTest, WithoutASoundDeviceTheVoiceIsSilentAndSaysSoOnce) {
    MixerSpeechOutput voice;
    EXPECT_FALSE(voice.play(tone(), 22050));
    EXPECT_FALSE(voice.play(tone(), 22050));
    EXPECT_FALSE(voice.playing());
    int lines = 0;
    for (const auto& l : log.lines())
        if (l.text.find("the voice is silent") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace gloam::engine::sdl
