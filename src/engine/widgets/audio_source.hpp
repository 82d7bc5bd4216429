#pragma once

#include <cstdint>
#include <string>

#include "engine/audio.hpp"
#include "engine/game_object.hpp"

namespace gloam::engine {

// A sound clip played through the installed audio output.
class AudioSource : public CloneableComponent<AudioSource> {
  public:
    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::string clip;  // resource path
    bool playOnAwake = false;
    bool music = false;

    float volume() const { return state_.volume; }
    void setVolume(float v);
    bool loop() const { return state_.loop; }
    void setLoop(bool on);
    bool mute() const { return state_.mute; }
    // A muted source keeps playing silently.
    void setMute(bool on);
    // From the start, restarting when it plays already.
    void play();
    void stop();
    bool isPlaying() const;
    std::uint64_t id() const { return state_.id; }

    void awake() override;
    std::string_view typeName() const override { return "AudioSource"; }
    void describe(Json& out) const override;

  private:
    AudioSourceState current() const;
    AudioSourceState state_;
};

}  // namespace gloam::engine
