// The reading voice's samples played on the mixer's speech channel, beside the music and the
// effects, through the same device.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/speech_queue.hpp"

namespace gloam::engine::sdl {

class MixerSpeechOutput final : public PcmOutput {
  public:
    ~MixerSpeechOutput() override;
    // The mixer must be open (a MixerAudio with a device); otherwise nothing plays.
    bool play(std::vector<std::int16_t> samples, int rate) override;
    bool playing() const override;
    void halt() override;

  private:
    void release();

    mutable std::mutex mutex_;
    std::vector<Uint8> buffer_;  // in the device's format
    Mix_Chunk* chunk_ = nullptr;
    bool warned_ = false;
};

}  // namespace gloam::engine::sdl
