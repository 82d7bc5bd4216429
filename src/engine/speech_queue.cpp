#include "engine/speech_queue.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/log.hpp"

namespace gloam::engine {

struct SpeechQueue::Core {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Utterance> queue;
    std::uint64_t generation = 0;  // a stop begins a new one
    bool silence = false;          // a stop waits for the thread to silence the voice
    bool busy = false;             // the thread is inside the voice
    bool quit = false;
    bool prepare = false;   // the voices are to be tried before any text comes
    bool finished = false;  // the thread has left
    std::string name;
    std::chrono::milliseconds openLimit{0};
    // Copy of generation that cancelled reads without the mutex; the two are changed together
    // under it.
    std::atomic<std::uint64_t> current{0};
    std::unique_ptr<Voice> voice;  // changed only by the speech thread, under the mutex

    void run(std::vector<VoiceMaker> voices);
    // The next of the voices that opens, from `next` on; null when none does.
    std::unique_ptr<Voice> openNext(std::vector<VoiceMaker>& voices, std::size_t& next);
    void setVoice(std::unique_ptr<Voice> replacement);
};

SpeechQueue::SpeechQueue(std::vector<VoiceMaker> voices, std::chrono::milliseconds openLimit)
    : core_(std::make_shared<Core>()) {
    core_->openLimit = openLimit;
    std::thread([core = core_, voices = std::move(voices)]() mutable {
        core->run(std::move(voices));
        std::unique_ptr<Voice> last;
        {
            std::lock_guard lock(core->mutex);
            last = std::move(core->voice);
        }
        last.reset();  // a voice may take its time to close: not under the lock
        {
            std::lock_guard lock(core->mutex);
            core->finished = true;
        }
        core->wake.notify_all();
    }).detach();
}

SpeechQueue::~SpeechQueue() {
    std::unique_lock lock(core_->mutex);
    core_->quit = true;
    core_->queue.clear();
    // Cancels the utterance in progress, so that a voice that polls returns early and the thread
    // can finish within the wait below.
    core_->current = ++core_->generation;
    core_->wake.notify_all();
    if (!core_->wake.wait_for(lock, std::chrono::seconds(2), [this] { return core_->finished; }))
        Log::warning("reading aloud: the voice does not answer; the game goes on without it");
}

void SpeechQueue::say(const std::string& text, const std::string& language) {
    if (text.empty()) return;
    {
        std::lock_guard lock(core_->mutex);
        core_->queue.push_back({text, language});
    }
    core_->wake.notify_all();
}

void SpeechQueue::prepare() {
    {
        std::lock_guard lock(core_->mutex);
        core_->prepare = true;
    }
    core_->wake.notify_all();
}

void SpeechQueue::stop() {
    {
        std::lock_guard lock(core_->mutex);
        core_->queue.clear();
        // An utterance taken at generation 4 now compares its 4 with 5 and counts as cancelled;
        // texts said later take 5 and are not affected.
        core_->current = ++core_->generation;
        core_->silence = true;
    }
    core_->wake.notify_all();
}

bool SpeechQueue::speaking() const {
    std::lock_guard lock(core_->mutex);
    // Covers a text's whole way: waiting in the queue, being handed to the voice, then sounding.
    // While a voice is being opened the text is still in the queue, so that time counts as well.
    return !core_->queue.empty() || core_->busy || (core_->voice && core_->voice->sounding());
}

std::string SpeechQueue::name() const {
    std::lock_guard lock(core_->mutex);
    return core_->name;
}

bool SpeechQueue::waitUntilQuiet(std::chrono::milliseconds limit) const {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (speaking()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void SpeechQueue::Core::setVoice(std::unique_ptr<Voice> replacement) {
    // Declared before the lock, so that the old voice is destroyed after the mutex is released;
    // closing it can take time.
    std::unique_ptr<Voice> old;
    std::lock_guard lock(mutex);
    old = std::move(voice);
    voice = std::move(replacement);
    name = voice ? voice->name() : "none";
}

void SpeechQueue::Core::run(std::vector<VoiceMaker> voices) {
    // The voices are looked for when the game prepares them (at start-up) or else at the first
    // request.
    {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return quit || prepare || !queue.empty(); });
        if (quit) return;
    }
    std::size_t next = 0;
    setVoice(openNext(voices, next));
    bool toldNoVoice = false;

    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return quit || silence || !queue.empty(); });
        if (quit) break;
        if (silence) {
            silence = false;
            if (voice) {
                busy = true;
                lock.unlock();
                voice->silence();
                lock.lock();
                busy = false;
            }
            continue;
        }
        Utterance utterance = std::move(queue.front());
        queue.pop_front();
        if (!voice) {
            if (!toldNoVoice)
                Log::warning("reading aloud: no voice is available (asked for '" +
                             utterance.language + "'); nothing will be spoken");
            toldNoVoice = true;
            continue;
        }
        const std::uint64_t mine = generation;
        const Voice::Cancelled cancelled = [this, mine] { return current != mine; };
        busy = true;
        lock.unlock();
        voice->speak(utterance, cancelled);
        // A voice that turns out unheard hands the same text to the next one that opens.
        while (voice && !voice->working()) {
            voice->silence();
            setVoice(openNext(voices, next));
            if (voice && !cancelled()) voice->speak(utterance, cancelled);
        }
        lock.lock();
        busy = false;
    }
    lock.unlock();
    if (voice) voice->silence();
}

std::unique_ptr<Voice> SpeechQueue::Core::openNext(std::vector<VoiceMaker>& voices,
                                                   std::size_t& next) {
    while (next < voices.size()) {
        {
            std::lock_guard lock(mutex);
            if (quit) return nullptr;
        }
        auto candidate = voices[next] ? voices[next]() : nullptr;
        ++next;
        if (!candidate) continue;
        // Opened on a thread of its own, so that a voice that never answers is left behind
        // (it closes on that thread if it ever does) and the next one is tried.
        struct Opening {
            std::mutex mutex;
            std::condition_variable done;
            std::unique_ptr<Voice> voice;
            bool finished = false;
            bool opened = false;
        };
        auto opening = std::make_shared<Opening>();
        const std::string name = candidate->name();
        opening->voice = std::move(candidate);
        Voice* trying = opening->voice.get();
        std::thread([opening, trying] {
            const bool opened = trying->open();
            std::lock_guard lock(opening->mutex);
            opening->finished = true;
            opening->opened = opened;
            opening->done.notify_all();
        }).detach();
        std::unique_lock lock(opening->mutex);
        if (!opening->done.wait_for(lock, openLimit, [&] { return opening->finished; })) {
            Log::warning("reading aloud: " + name + " does not answer; trying the next voice");
            continue;  // the opening thread keeps the voice and closes it
        }
        if (opening->opened) {
            Log::info("reading aloud through " + name);
            return std::move(opening->voice);
        }
    }
    return nullptr;
}

std::vector<std::string> splitSentences(const std::string& text) {
    std::vector<std::string> out;
    std::string piece;
    auto flush = [&] {
        // Trims the piece and drops one that is only white space, so blank lines give no sentence.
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
        // A mark cuts only before a space, a line break or the end: "It costs 3.5 gold. Go!" is
        // not cut after the 3 and gives "It costs 3.5 gold." and "Go!".
        if (c == '\n' || i + 1 >= text.size() || text[i + 1] == ' ' || text[i + 1] == '\n') flush();
    }
    // Keeps a last sentence that has no closing mark.
    flush();
    return out;
}

}  // namespace gloam::engine
