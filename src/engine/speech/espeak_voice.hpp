// The espeak-ng synthesiser, used directly: the text becomes samples in memory, sentence by
// sentence, and each sentence goes to the sound output while the next one is prepared.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/speech_queue.hpp"

namespace gloam::engine::speech {

class EspeakVoice final : public Voice {
  public:
    // The output plays what is synthesised; null keeps the samples to themselves (synthesis
    // only, for checks).
    explicit EspeakVoice(std::shared_ptr<PcmOutput> output);
    ~EspeakVoice() override;

    bool open() override;
    void speak(const Utterance& utterance, const Cancelled& cancelled) override;
    void silence() override;
    bool sounding() const override;
    std::string name() const override { return "espeak-ng"; }

    // The samples of one text in a language (empty when it cannot be synthesised).
    std::vector<std::int16_t> synthesise(const std::string& text, const std::string& language,
                                         const Cancelled& cancelled = {});
    int sampleRate() const { return rate_; }

  private:
    bool selectLanguage(const std::string& language);

    std::shared_ptr<PcmOutput> output_;
    int rate_ = 0;
    std::vector<std::string> told_;  // languages whose first synthesis was logged
};

}  // namespace gloam::engine::speech
