/*
 * Keeps one process-wide backend that Speech forwards to, starting with the voiceless one. The
 * recording backend only notes requests and stops in memory.
 */
#include "engine/speech.hpp"

#include "engine/log.hpp"

namespace gloam::engine {

void VoicelessSpeech::say(const std::string&, const std::string& language) {
    if (told_) return;
    told_ = true;
    Log::warning("reading aloud: no voice is available (asked for '" + language +
                 "'); nothing will be spoken");
}

void RecordingSpeech::say(const std::string& text, const std::string& language) {
    said_.push_back({text, language});
    history_.push_back(language + ": " + text);
    pending_ = true;
}

void RecordingSpeech::stop() {
    ++stops_;
    history_.push_back("stop");
    pending_ = false;
}

std::vector<std::string> RecordingSpeech::texts() const {
    std::vector<std::string> out;
    out.reserve(said_.size());
    for (const auto& u : said_)
        out.push_back(u.text);
    return out;
}

void RecordingSpeech::clear() {
    said_.clear();
    history_.clear();
    stops_ = 0;
}

namespace {
// Built on first use, so speech works even when called during static initialisation.
std::unique_ptr<SpeechBackend>& installed() {
    static std::unique_ptr<SpeechBackend> backend = std::make_unique<VoicelessSpeech>();
    return backend;
}
}  // namespace

SpeechBackend& Speech::backend() {
    return *installed();
}

// The slot is never left null, which backend() relies on when dereferencing. References taken from
// backend() earlier stay valid only while the caller keeps the returned pointer.
std::unique_ptr<SpeechBackend> Speech::install(std::unique_ptr<SpeechBackend> backend) {
    auto previous = std::move(installed());
    installed() = backend ? std::move(backend) : std::make_unique<VoicelessSpeech>();
    return previous;
}

}  // namespace gloam::engine
