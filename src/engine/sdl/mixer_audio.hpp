// Sound on SDL2_mixer: clips (OGG, WAV) cached by resource path, music on a reserved channel,
// effects on the others. Mute is a volume of 0, so a muted source plays on silently and is
// heard again from where it has got to. Without an audio device everything stays silent.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.hpp"

struct Mix_Chunk;

namespace gloam::engine::sdl {

class MixerAudio final : public AudioBackend {
  public:
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void play(const AudioSourceState& source) override;
    void stop(std::uint64_t id) override;
    void update(const AudioSourceState& source) override;
    bool isPlaying(std::uint64_t id) const override;
    void release(std::uint64_t id) override;
    void setMusicLevel(float level) override;

    // The device opened; false means every call is silent.
    bool hasDevice() const { return open_; }
    // The channel a source plays on, or -1.
    int channelOf(std::uint64_t id) const;
    // The mixer volume (0..128) of a source's channel, or -1 when it does not play.
    int channelVolume(std::uint64_t id) const;

    static constexpr int kMusicChannel = 0;
    static constexpr int kChannels = 16;
    // One more channel, outside the effects' group, carries the reading voice.
    static constexpr int kSpeechChannel = kChannels;

  private:
    Mix_Chunk* chunk(const std::string& clip);
    void applyVolume(int channel, const AudioSourceState& source) const;

    bool open_ = false;
    SilentAudio silent_;  // bookkeeping when there is no device
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<std::uint64_t> owner_;  // the source each channel last played
    std::map<std::uint64_t, int> channels_;
    float musicLevel_ = 1;
    AudioSourceState music_;  // what the music channel plays, for a change of its level
};

}  // namespace gloam::engine::sdl
