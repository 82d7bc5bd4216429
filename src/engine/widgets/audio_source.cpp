/*
 * Holds the settings of one sound and passes them to the audio backend under an id of its own.
 * Each setter sends the whole state at once, while a new clip or music flag goes along with the
 * next setter or play().
 */
#include "engine/widgets/audio_source.hpp"

#include <algorithm>

#include "engine/json.hpp"

namespace gloam::engine {

AudioSource::AudioSource() {
    state_.id = Audio::newSourceId();
}

AudioSource::AudioSource(const AudioSource& other)
    : CloneableComponent(other),
      clip(other.clip),
      playOnAwake(other.playOnAwake),
      music(other.music) {
    state_ = other.state_;
    // The copied state carries the other source's id; without a new one, stopping or destroying
    // either object would act on the same backend source.
    state_.id = Audio::newSourceId();
}

AudioSource::~AudioSource() {
    Audio::backend().release(state_.id);
}

// The clip and music flag are public fields that can change without a setter, so they are merged
// in just before sending.
AudioSourceState AudioSource::current() const {
    AudioSourceState s = state_;
    s.clip = clip;
    s.music = music;
    return s;
}

void AudioSource::setVolume(float v) {
    state_.volume = std::clamp(v, 0.0f, 1.0f);
    Audio::backend().update(current());
}

void AudioSource::setLoop(bool on) {
    state_.loop = on;
    Audio::backend().update(current());
}

void AudioSource::setMute(bool on) {
    state_.mute = on;
    Audio::backend().update(current());
}

void AudioSource::play() {
    Audio::backend().play(current());
}

void AudioSource::stop() {
    Audio::backend().stop(state_.id);
}

bool AudioSource::isPlaying() const {
    return Audio::backend().isPlaying(state_.id);
}

void AudioSource::awake() {
    if (playOnAwake) play();
}

void AudioSource::describe(Json& out) const {
    out["clip"] = clip;
    out["playing"] = isPlaying();
    out["mute"] = state_.mute;
    out["loop"] = state_.loop;
    out["volume"] = state_.volume;
}

}  // namespace gloam::engine
