/*
 * Builds the desktop's speech queue from two voice makers, speech-dispatcher first and espeak-ng
 * second; the queue runs them later, on its speech thread, when a voice is needed.
 */
#include "engine/speech/espeak_voice.hpp"
#include "engine/speech/platform_speech.hpp"
#include "engine/speech/speechd_voice.hpp"

namespace gloam::engine::speech {

std::unique_ptr<SpeechBackend> makePlatformSpeech(std::shared_ptr<PcmOutput> output) {
    std::vector<SpeechQueue::VoiceMaker> voices;
    voices.emplace_back([] { return std::make_unique<SpeechDispatcherVoice>(); });
    if (output) voices.emplace_back([output] { return std::make_unique<EspeakVoice>(output); });
    return std::make_unique<SpeechQueue>(std::move(voices));
}

}  // namespace gloam::engine::speech
