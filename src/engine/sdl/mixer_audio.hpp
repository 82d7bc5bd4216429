// Sound on SDL2_mixer: the music streamed from its file while it plays (a loop of minutes would
// be tens of megabytes decoded), the effects decoded once and cached by resource path, each on
// a channel of its own. Mute is a volume of 0, so a muted source plays on silently and is heard
// again from where it has got to. Without an audio device everything stays silent.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.hpp"

struct Mix_Chunk;
struct _Mix_Music;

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
    // The channel a source plays on, kMusicStream for the music, or -1.
    int channelOf(std::uint64_t id) const;
    // The mixer volume (0..128) of a source's channel or of the music, or -1 when it does not
    // play.
    int channelVolume(std::uint64_t id) const;
    // How many clips are held decoded (the effects; never the music).
    std::size_t decodedClips() const { return chunks_.size(); }

    static constexpr int kMusicStream = -2;
    static constexpr int kChannels = 16;
    // One more channel, outside the effects' group, carries the reading voice.
    static constexpr int kSpeechChannel = kChannels;

  private:
    Mix_Chunk* chunk(const std::string& clip);
    bool openMusic(const std::string& clip);
    void playMusic(const AudioSourceState& source);
    void applyVolume(int channel, const AudioSourceState& source) const;

    bool open_ = false;
    SilentAudio silent_;  // bookkeeping when there is no device
    std::map<std::string, Mix_Chunk*> chunks_;
    _Mix_Music* music_ = nullptr;  // the open music stream, of musicClip_
    std::string musicClip_;
    std::uint64_t musicOwner_ = 0;                 // the source the music stream plays for
    std::map<std::string, bool> unreadableMusic_;  // logged once each
    std::vector<std::uint64_t> owner_;             // the source each channel last played
    std::map<std::uint64_t, int> channels_;
    float musicLevel_ = 1;
    AudioSourceState musicSource_;  // what the music stream plays, for a change of its level
};

}  // namespace gloam::engine::sdl
