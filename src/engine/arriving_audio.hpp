// Sound whose clips may arrive after they are first played (the page fetches them on demand).
// Music asked for before its clip is here starts once it has arrived, and only once sound may
// be heard at all (a page has sound only after the first tap); an effect whose clip is not
// here is not heard late, but its clip is asked for so that the next one is.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/audio.hpp"

namespace gloam::engine {

class ArrivingAudio final : public AudioBackend {
  public:
    ArrivingAudio(std::unique_ptr<AudioBackend> inner, std::function<bool()> soundAllowed);

    void play(const AudioSourceState& source) override;
    void stop(std::uint64_t id) override;
    void update(const AudioSourceState& source) override;
    bool isPlaying(std::uint64_t id) const override;
    void release(std::uint64_t id) override;

    // Once a frame: starts the music whose clip has arrived.
    void poll();
    // Sources held until their clip is here.
    std::size_t held() const { return held_.size(); }

  private:
    std::unique_ptr<AudioBackend> inner_;
    std::function<bool()> soundAllowed_;
    std::map<std::uint64_t, AudioSourceState> held_;
};

}  // namespace gloam::engine
