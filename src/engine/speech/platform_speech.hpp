// The speech this platform offers: on the desktop the speech service when it answers, else
// espeak-ng into the game's sound output; in the browser the page's speech synthesis.
#pragma once

#include <memory>

#include "engine/speech.hpp"
#include "engine/speech_queue.hpp"

namespace gloam::engine::speech {

// `output` plays what espeak-ng synthesises (null: espeak-ng is not tried).
std::unique_ptr<SpeechBackend> makePlatformSpeech(std::shared_ptr<PcmOutput> output);

}  // namespace gloam::engine::speech
