// A speech backend that speaks on a thread of its own: the frame only hands texts over, and a
// voice that takes its time (a synthesiser, a round trip to a speech service) never holds it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/speech.hpp"

namespace gloam::engine {

// Where synthesised sound goes: mono 16-bit samples. Safe to call from any thread.
class PcmOutput {
  public:
    virtual ~PcmOutput() = default;
    // Starts the samples, replacing whatever played; false when they cannot be played.
    virtual bool play(std::vector<std::int16_t> samples, int rate) = 0;
    virtual bool playing() const = 0;
    virtual void halt() = 0;
};

// A voice, used only from the speech thread (but `sounding`, which any thread may ask).
class Voice {
  public:
    using Cancelled = std::function<bool()>;
    virtual ~Voice() = default;
    // Readies the voice; false (with the reason logged) when there is none here.
    virtual bool open() = 0;
    // Says the text, returning once it is handed over or as soon as `cancelled` turns true.
    virtual void speak(const Utterance& utterance, const Cancelled& cancelled) = 0;
    // Silences what is still being said.
    virtual void silence() = 0;
    virtual bool sounding() const = 0;
    virtual std::string name() const = 0;
};

class SpeechQueue final : public SpeechBackend {
  public:
    using VoiceMaker = std::function<std::unique_ptr<Voice>()>;
    // The first of the voices that opens serves; the trying happens on the speech thread.
    explicit SpeechQueue(std::vector<VoiceMaker> voices);
    ~SpeechQueue() override;
    SpeechQueue(const SpeechQueue&) = delete;
    SpeechQueue& operator=(const SpeechQueue&) = delete;

    void say(const std::string& text, const std::string& language) override;
    void stop() override;
    bool speaking() const override;
    // The serving voice's name once one opened, "none" when none did, "" while trying.
    std::string name() const override;

    // Waits until nothing is queued or being said (tests and shutdown), at most the time given.
    bool waitUntilQuiet(std::chrono::milliseconds limit) const;

  private:
    void run(std::vector<VoiceMaker> voices);

    mutable std::mutex mutex_;
    mutable std::condition_variable wake_;
    std::deque<Utterance> queue_;
    std::uint64_t generation_ = 0;  // a stop begins a new one
    bool silence_ = false;          // a stop waits for the thread to silence the voice
    bool busy_ = false;             // the thread is inside the voice
    bool quit_ = false;
    std::string name_;
    std::atomic<std::uint64_t> current_{0};
    std::unique_ptr<Voice> voice_;  // set once, by the speech thread
    std::atomic<bool> ready_{false};
    std::thread thread_;
};

// Cuts a text into sentences (kept with their closing marks), so that a synthesiser can start
// the first one while it prepares the next.
std::vector<std::string> splitSentences(const std::string& text);

}  // namespace gloam::engine
