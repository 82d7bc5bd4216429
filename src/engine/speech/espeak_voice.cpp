/*
 * Turns text into 16-bit samples with espeak-ng and plays them one sentence at a time. speak cuts
 * an utterance, synthesise has the library fill a vector through the collect callback, and the
 * samples go to the PcmOutput once the sentence before has finished. The library's rate and
 * selected language are shared by the instances under one mutex. An instance has to be opened
 * first: until rate_ is set, synthesise returns nothing.
 */
#include "engine/speech/espeak_voice.hpp"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/log.hpp"

namespace gloam::engine::speech {
namespace {

// espeak-ng keeps one synthesiser per process. Once started it stays ready until the process
// ends: its own shutdown can wait forever on its internal thread.
std::mutex& libraryMutex() {
    static std::mutex m;
    return m;
}
// Zero until espeak_Initialize has succeeded once; later instances copy the rate instead of
// starting the library again. Guarded by libraryMutex, like libraryLanguage.
int libraryRate = 0;
std::string libraryLanguage;  // the voice espeak-ng has selected

// Travels through espeak_Synth as its user data. Both pointers lead to a local and an argument of
// synthesise, which outlive the call because synthesis is synchronous.
struct Collect {
    std::vector<std::int16_t>* samples;
    const Voice::Cancelled* cancelled;
};

int collect(short* wav, int count, espeak_EVENT* events) {
    auto* into = events ? static_cast<Collect*>(events->user_data) : nullptr;
    if (!into) return 0;
    // Calling an empty std::function throws, and synthesise's default argument is one, so it is
    // tested first.
    if (*into->cancelled && (*into->cancelled)()) return 1;  // stops the synthesis
    if (wav && count > 0) into->samples->insert(into->samples->end(), wav, wav + count);
    return 0;
}

}  // namespace

EspeakVoice::EspeakVoice(std::shared_ptr<PcmOutput> output) : output_(std::move(output)) {}

EspeakVoice::~EspeakVoice() {
    // An instance that never opened has played nothing, so it leaves the shared output alone.
    if (rate_ > 0) silence();
}

bool EspeakVoice::open() {
    std::lock_guard lock(libraryMutex());
    if (rate_ > 0) return true;
    if (libraryRate == 0) {
        // Synchronous: the samples come back through the callback on this thread, 200 ms at a
        // time; espeak-ng opens no sound device of its own.
        const int rate =
            espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (rate <= 0) {
            Log::warning("reading aloud: espeak-ng cannot start (is espeak-ng-data installed?)");
            return false;
        }
        espeak_SetSynthCallback(collect);
        libraryRate = rate;
    }
    rate_ = libraryRate;
    return true;
}

bool EspeakVoice::selectLanguage(const std::string& language) {
    if (language == libraryLanguage) return true;
    espeak_VOICE wanted{};
    wanted.languages = language.c_str();
    if (espeak_SetVoiceByProperties(&wanted) != EE_OK) {
        Log::warning("reading aloud: espeak-ng has no voice for '" + language + "'");
        return false;
    }
    // Set only after success, so a refused language is asked for, and warned about, again with the
    // next sentence.
    libraryLanguage = language;
    return true;
}

std::vector<std::int16_t> EspeakVoice::synthesise(const std::string& text,
                                                  const std::string& language,
                                                  const Cancelled& cancelled) {
    std::vector<std::int16_t> samples;
    if (rate_ <= 0 || text.empty()) return samples;
    std::lock_guard lock(libraryMutex());
    if (!selectLanguage(language)) return samples;
    Collect into{&samples, &cancelled};
    // The size counts the terminating zero: "Hi" passes 3.
    const espeak_ERROR result = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, &into);
    if (result != EE_OK) {
        Log::warning("reading aloud: espeak-ng could not synthesise a text in '" + language + "'");
        samples.clear();
    }
    if (std::find(told_.begin(), told_.end(), language) == told_.end()) {
        told_.push_back(language);
        Log::info("reading aloud: espeak-ng voice '" + language + "' made " +
                  std::to_string(samples.size()) + " samples at " + std::to_string(rate_) +
                  " Hz for its first text");
    }
    return samples;
}

void EspeakVoice::speak(const Utterance& utterance, const Cancelled& cancelled) {
    for (const std::string& sentence : splitSentences(utterance.text)) {
        if (cancelled()) return;
        auto samples = synthesise(sentence, utterance.language, cancelled);
        // A cancelled synthesis can leave part of a sentence in samples; this check keeps it from
        // being played.
        if (cancelled()) return;
        if (samples.empty() || !output_) continue;
        // The sentence before plays to its end first.
        while (output_->playing()) {
            if (cancelled()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // play replaces whatever still sounds, so without the wait above it would cut the sentence
        // before short. The last sentence may still be sounding when speak returns.
        output_->play(std::move(samples), rate_);
    }
}

void EspeakVoice::silence() {
    if (output_) output_->halt();
}

bool EspeakVoice::sounding() const {
    return output_ && output_->playing();
}

}  // namespace gloam::engine::speech
