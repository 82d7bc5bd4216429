// Sound output behind a small interface: the window backend plays through the mixer, headless
// runs keep silent but remember what would have played.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace gloam::engine {

// What a source asks of the output; the source's id stays the same for its whole life.
struct AudioSourceState {
    std::uint64_t id = 0;
    std::string clip;  // resource path of the clip
    float volume = 1;  // 0..1
    bool loop = false;
    bool mute = false;
    bool music = false;  // music plays on its own channel
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts the clip from its beginning, restarting it when it plays already.
    virtual void play(const AudioSourceState& source) = 0;
    virtual void stop(std::uint64_t id) = 0;
    // Volume, mute or loop changed; a muted source keeps playing silently.
    virtual void update(const AudioSourceState& source) = 0;
    virtual bool isPlaying(std::uint64_t id) const = 0;
    // The source is gone.
    virtual void release(std::uint64_t id) = 0;
    // The share of its own volume the music plays at, 0..1: lowered while the voice speaks.
    virtual void setMusicLevel(float level) { (void)level; }
};

// Plays nothing; a non-looping clip counts as playing until it is stopped or released.
class SilentAudio final : public AudioBackend {
  public:
    void play(const AudioSourceState& source) override;
    void stop(std::uint64_t id) override;
    void update(const AudioSourceState& source) override;
    bool isPlaying(std::uint64_t id) const override;
    void release(std::uint64_t id) override;
    void setMusicLevel(float level) override { musicLevel_ = level; }

    float musicLevel() const { return musicLevel_; }
    // How often each clip was started.
    int playCount(const std::string& clip) const;
    const AudioSourceState* state(std::uint64_t id) const;

  private:
    std::map<std::uint64_t, AudioSourceState> playing_;
    std::map<std::uint64_t, AudioSourceState> known_;
    std::map<std::string, int> plays_;
    float musicLevel_ = 1;
};

class Audio {
  public:
    // The installed output; a silent one until another is installed.
    static AudioBackend& backend();
    static std::unique_ptr<AudioBackend> install(std::unique_ptr<AudioBackend> backend);
    static std::uint64_t newSourceId();
};

}  // namespace gloam::engine
