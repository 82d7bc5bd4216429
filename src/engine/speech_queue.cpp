#include "engine/speech_queue.hpp"

#include <chrono>

#include "engine/log.hpp"

namespace gloam::engine {

SpeechQueue::SpeechQueue(std::vector<VoiceMaker> voices)
    : thread_([this, voices = std::move(voices)]() mutable { run(std::move(voices)); }) {}

SpeechQueue::~SpeechQueue() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        queue_.clear();
        ++generation_;
        current_ = generation_;
    }
    wake_.notify_all();
    thread_.join();
}

void SpeechQueue::say(const std::string& text, const std::string& language) {
    if (text.empty()) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({text, language});
    }
    wake_.notify_all();
}

void SpeechQueue::stop() {
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
        ++generation_;
        current_ = generation_;
        silence_ = true;
    }
    wake_.notify_all();
}

bool SpeechQueue::speaking() const {
    {
        std::lock_guard lock(mutex_);
        if (!queue_.empty() || busy_) return true;
    }
    return ready_ && voice_->sounding();
}

std::string SpeechQueue::name() const {
    std::lock_guard lock(mutex_);
    return name_;
}

bool SpeechQueue::waitUntilQuiet(std::chrono::milliseconds limit) const {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (speaking()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void SpeechQueue::run(std::vector<VoiceMaker> voices) {
    // The voices are looked for at the first request, so a game that never speaks never
    // starts a speech service.
    {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return quit_ || !queue_.empty(); });
        if (quit_) return;
    }
    std::unique_ptr<Voice> chosen;
    for (auto& make : voices) {
        {
            std::lock_guard lock(mutex_);
            if (quit_) return;
        }
        auto voice = make ? make() : nullptr;
        if (voice && voice->open()) {
            chosen = std::move(voice);
            break;
        }
    }
    {
        std::lock_guard lock(mutex_);
        name_ = chosen ? chosen->name() : "none";
        voice_ = std::move(chosen);
        ready_ = voice_ != nullptr;
    }
    if (ready_) Log::info("reading aloud through " + name_);
    bool toldNoVoice = false;

    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || silence_ || !queue_.empty(); });
        if (quit_) break;
        if (silence_) {
            silence_ = false;
            if (voice_) {
                busy_ = true;
                lock.unlock();
                voice_->silence();
                lock.lock();
                busy_ = false;
            }
            continue;
        }
        Utterance next = std::move(queue_.front());
        queue_.pop_front();
        if (!voice_) {
            if (!toldNoVoice)
                Log::warning("reading aloud: no voice is available (asked for '" + next.language +
                             "'); nothing will be spoken");
            toldNoVoice = true;
            continue;
        }
        const std::uint64_t generation = generation_;
        busy_ = true;
        lock.unlock();
        voice_->speak(next, [this, generation] { return current_ != generation; });
        lock.lock();
        busy_ = false;
    }
    lock.unlock();
    if (voice_) voice_->silence();
}

std::vector<std::string> splitSentences(const std::string& text) {
    std::vector<std::string> out;
    std::string piece;
    auto flush = [&] {
        const auto first = piece.find_first_not_of(" \t\r\n");
        if (first != std::string::npos) {
            const auto last = piece.find_last_not_of(" \t\r\n");
            out.push_back(piece.substr(first, last - first + 1));
        }
        piece.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        piece += c;
        const bool mark = c == '.' || c == '!' || c == '?' || c == '\n';
        if (!mark) continue;
        // Closing quotes and further marks stay with their sentence ("Run!" she said...).
        while (i + 1 < text.size() &&
               (text[i + 1] == '.' || text[i + 1] == '!' || text[i + 1] == '?' ||
                text[i + 1] == '"' || text[i + 1] == '\'' || text[i + 1] == ')'))
            piece += text[++i];
        if (c == '\n' || i + 1 >= text.size() || text[i + 1] == ' ' || text[i + 1] == '\n') flush();
    }
    flush();
    return out;
}

}  // namespace gloam::engine
