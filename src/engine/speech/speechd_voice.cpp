#include "engine/speech/speechd_voice.hpp"

#include <libspeechd.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "engine/log.hpp"

namespace gloam::engine::speech {

// Held by shared_ptr, so that a notification under way on the library's thread keeps it alive
// while the voice is destroyed.
struct SpeechDispatcherVoice::State {
    SPDConnection* connection = nullptr;
    std::string language;
    mutable std::mutex mutex;
    std::set<std::size_t> pending;  // messages said or queued by the service
};

namespace {

// The service's notifications carry no user data: the one open connection is found here.
std::mutex registryMutex;
// Weak, so that being registered does not prolong the State's life; finished holds it only for one
// notification.
std::weak_ptr<SpeechDispatcherVoice::State> registered;

void finished(std::size_t message, std::size_t, SPDNotificationType) {
    std::shared_ptr<SpeechDispatcherVoice::State> state;
    {
        std::lock_guard lock(registryMutex);
        state = registered.lock();
    }
    if (!state) return;
    std::lock_guard lock(state->mutex);
    // Erasing an unknown number does nothing, which covers a cancel notification that arrives
    // after silence has emptied the set.
    state->pending.erase(message);
}

}  // namespace

SpeechDispatcherVoice::SpeechDispatcherVoice() : state_(std::make_shared<State>()) {}

SpeechDispatcherVoice::~SpeechDispatcherVoice() {
    if (!state_->connection) return;
    spd_cancel(state_->connection);
    spd_close(state_->connection);
    std::lock_guard lock(registryMutex);
    registered.reset();
}

bool SpeechDispatcherVoice::open() {
    {
        std::lock_guard lock(registryMutex);
        if (registered.lock()) return false;  // one connection per process
    }
    char* error = nullptr;
    SPDConnection* connection =
        spd_open2("gloamreach", "reading", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
    if (!connection) {
        Log::info(std::string("reading aloud: speech-dispatcher does not answer") +
                  (error ? std::string(": ") + error : std::string()));
        std::free(error);
        return false;
    }
    // A service without a speech module (its "dummy" one only says that it has none) would
    // take texts and say nothing.
    char** modules = spd_list_modules(connection);
    bool hasModule = false;
    for (char** m = modules; m && *m; ++m)
        hasModule = hasModule || std::string(*m) != "dummy";
    if (modules) free_spd_modules(modules);
    if (!hasModule) {
        Log::info("reading aloud: speech-dispatcher answers but has no speech module");
        spd_close(connection);
        return false;
    }
    state_->connection = connection;
    {
        std::lock_guard lock(registryMutex);
        registered = state_;
    }
    connection->callback_end = finished;
    connection->callback_cancel = finished;
    spd_set_notification_on(connection, SPD_END);
    spd_set_notification_on(connection, SPD_CANCEL);
    if (!hearsSilence()) {
        Log::info(
            "reading aloud: speech-dispatcher answers but does not finish a text (no sound "
            "output?)");
        spd_cancel(connection);
        return false;  // the destructor closes the connection
    }
    heard_ = true;
    return true;
}

// A text of silence alone must reach its end: a service without a working sound output takes
// texts and never finishes them. Tried as the voice opens, so a reading never waits on it.
bool SpeechDispatcherVoice::hearsSilence() {
    spd_set_data_mode(state_->connection, SPD_DATA_SSML);
    const int message =
        spd_say(state_->connection, SPD_TEXT, "<speak><break time=\"10ms\"/></speak>");
    spd_set_data_mode(state_->connection, SPD_DATA_TEXT);
    if (message < 0) return false;
    {
        std::lock_guard lock(state_->mutex);
        state_->pending.insert(static_cast<std::size_t>(message));
    }
    const auto until = std::chrono::steady_clock::now() + kSilenceLimit;
    while (std::chrono::steady_clock::now() < until) {
        {
            std::lock_guard lock(state_->mutex);
            if (!state_->pending.count(static_cast<std::size_t>(message))) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::lock_guard lock(state_->mutex);
    state_->pending.clear();
    return false;
}

void SpeechDispatcherVoice::speak(const Utterance& utterance, const Cancelled& cancelled) {
    if (!state_->connection || cancelled()) return;
    if (utterance.language != state_->language) {
        if (spd_set_language(state_->connection, utterance.language.c_str()) != 0)
            Log::warning("reading aloud: speech-dispatcher refuses the language '" +
                         utterance.language + "'");
        // Stored after a refusal too, so that the request and its warning are not repeated for the
        // next text in the same language.
        state_->language = utterance.language;
    }
    // Text priority: queued after what this client said before.
    const int message = spd_say(state_->connection, SPD_TEXT, utterance.text.c_str());
    if (message < 0) {
        Log::warning("reading aloud: speech-dispatcher did not take a text");
        return;
    }
    {
        std::lock_guard lock(state_->mutex);
        state_->pending.insert(static_cast<std::size_t>(message));
    }
    if (heard_) return;
    // A service without a working sound output takes texts and never finishes them: the first
    // text must end in good time, or the next voice takes over.
    const auto limit =
        std::chrono::milliseconds(3000 + 150 * static_cast<int>(utterance.text.size()));
    // Three seconds plus 150 ms for each byte, 30 s at most: a text of 40 bytes gets 9 s, and from
    // 180 bytes on the cap applies.
    const auto until =
        std::chrono::steady_clock::now() + std::min(limit, std::chrono::milliseconds(30000));
    while (std::chrono::steady_clock::now() < until) {
        {
            // Locked for the look only, so that finished can erase the number between two looks.
            std::lock_guard lock(state_->mutex);
            if (!state_->pending.count(static_cast<std::size_t>(message))) {
                heard_ = true;
                return;
            }
        }
        // A cancelled text proves nothing either way, so heard_ stays false and the next text is
        // the test.
        if (cancelled()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Log::warning(
        "reading aloud: speech-dispatcher takes texts but does not finish them (no sound "
        "output?); another voice takes over");
    working_ = false;
}

void SpeechDispatcherVoice::silence() {
    if (!state_->connection) return;
    spd_cancel(state_->connection);
    std::lock_guard lock(state_->mutex);
    // Emptied here instead of by the cancel notifications, so that sounding turns false at once.
    state_->pending.clear();
}

bool SpeechDispatcherVoice::sounding() const {
    std::lock_guard lock(state_->mutex);
    return !state_->pending.empty();
}

}  // namespace gloam::engine::speech
