// The desktop's speech service (speech-dispatcher), when it answers: it speaks with the voices
// and the audio output the user chose for the whole desktop.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/speech_queue.hpp"

namespace gloam::engine::speech {

class SpeechDispatcherVoice final : public Voice {
  public:
    SpeechDispatcherVoice();
    ~SpeechDispatcherVoice() override;

    bool open() override;
    void speak(const Utterance& utterance, const Cancelled& cancelled) override;
    void silence() override;
    bool sounding() const override;
    std::string name() const override { return "speech-dispatcher"; }
    bool working() const override { return working_; }

    struct State;

  private:
    // How long a text of silence may take to end before the service counts as unheard.
    static constexpr std::chrono::milliseconds kSilenceLimit{3000};
    bool hearsSilence();

    std::shared_ptr<State> state_;
    bool heard_ = false;  // a text was said to its end
    bool working_ = true;
};

}  // namespace gloam::engine::speech
