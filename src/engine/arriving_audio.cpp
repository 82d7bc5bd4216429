#include "engine/arriving_audio.hpp"

#include "engine/resources.hpp"

namespace gloam::engine {
namespace {

// Whether the clip's file can be played now; a listed clip that is not here is asked for when
// `ask` (and then arrives in a later frame).
bool here(const std::string& clip, bool ask) {
    const auto file = Resources::find(clip, ResourceKind::Audio);
    if (!file) return true;  // unknown: the output says why it cannot play it
    std::error_code ec;
    if (std::filesystem::is_regular_file(*file, ec)) return true;
    return ask && Resources::ready(*file, Need::Whenever);
}

}  // namespace

ArrivingAudio::ArrivingAudio(std::unique_ptr<AudioBackend> inner,
                             std::function<bool()> soundAllowed)
    : inner_(std::move(inner)), soundAllowed_(std::move(soundAllowed)) {}

void ArrivingAudio::play(const AudioSourceState& source) {
    held_.erase(source.id);
    const bool allowed = !soundAllowed_ || soundAllowed_();
    if (here(source.clip, allowed || !source.music)) {
        inner_->play(source);
        return;
    }
    if (source.music) held_[source.id] = source;
}

void ArrivingAudio::stop(std::uint64_t id) {
    held_.erase(id);
    inner_->stop(id);
}

void ArrivingAudio::update(const AudioSourceState& source) {
    if (const auto it = held_.find(source.id); it != held_.end()) {
        it->second = source;
        return;
    }
    inner_->update(source);
}

bool ArrivingAudio::isPlaying(std::uint64_t id) const {
    return held_.count(id) > 0 || inner_->isPlaying(id);
}

void ArrivingAudio::release(std::uint64_t id) {
    held_.erase(id);
    inner_->release(id);
}

void ArrivingAudio::poll() {
    if (held_.empty() || (soundAllowed_ && !soundAllowed_())) return;
    for (auto it = held_.begin(); it != held_.end();) {
        if (!here(it->second.clip, true)) {
            ++it;
            continue;
        }
        const AudioSourceState source = it->second;
        it = held_.erase(it);
        inner_->play(source);
    }
}

}  // namespace gloam::engine
