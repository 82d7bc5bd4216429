/*
 * Holds the one audio output in use and a silent implementation that only keeps records. There a
 * source stays in playing_ from play until stop or release; known_ keeps its latest state after a
 * stop too, until release, and the counts in plays_ only grow.
 */
#include "engine/audio.hpp"

namespace gloam::engine {
namespace {

std::unique_ptr<AudioBackend>& installed() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudio>();
    return backend;
}

}  // namespace

void SilentAudio::play(const AudioSourceState& source) {
    playing_[source.id] = source;
    known_[source.id] = source;
    ++plays_[source.clip];
}

void SilentAudio::stop(std::uint64_t id) {
    playing_.erase(id);
}

void SilentAudio::update(const AudioSourceState& source) {
    known_[source.id] = source;
    if (auto it = playing_.find(source.id); it != playing_.end()) it->second = source;
}

bool SilentAudio::isPlaying(std::uint64_t id) const {
    return playing_.count(id) > 0;
}

void SilentAudio::release(std::uint64_t id) {
    playing_.erase(id);
    known_.erase(id);
}

int SilentAudio::playCount(const std::string& clip) const {
    const auto it = plays_.find(clip);
    return it == plays_.end() ? 0 : it->second;
}

const AudioSourceState* SilentAudio::state(std::uint64_t id) const {
    const auto it = known_.find(id);
    return it == known_.end() ? nullptr : &it->second;
}

AudioBackend& Audio::backend() {
    return *installed();
}

std::unique_ptr<AudioBackend> Audio::install(std::unique_ptr<AudioBackend> backend) {
    // Null installs silence, so backend() can dereference without a test.
    if (!backend) backend = std::make_unique<SilentAudio>();
    // The caller receives the output that was installed before and now owns it.
    std::swap(backend, installed());
    return backend;
}

std::uint64_t Audio::newSourceId() {
    // Numbers start at 1, leaving 0 as the default of a state not yet given one.
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace gloam::engine
