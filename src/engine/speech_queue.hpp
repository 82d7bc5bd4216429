// A speech backend that speaks on a thread of its own: the frame only hands texts over, and a
// voice that takes its time (a synthesiser, a round trip to a speech service) never holds it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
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
    // False once the voice found that it cannot be heard (a service that takes texts but has
    // no sound output); the queue then turns to the next voice.
    virtual bool working() const { return true; }
};

class SpeechQueue final : public SpeechBackend {
  public:
    using VoiceMaker = std::function<std::unique_ptr<Voice>()>;
    // The first of the voices that opens serves; the trying happens on the speech thread. A
    // voice that has not opened after `openLimit` (a speech service that hangs) is given up.
    explicit SpeechQueue(std::vector<VoiceMaker> voices,
                         std::chrono::milliseconds openLimit = kOpenLimit);
    static constexpr std::chrono::milliseconds kOpenLimit{5000};
    ~SpeechQueue() override;
    SpeechQueue(const SpeechQueue&) = delete;
    SpeechQueue& operator=(const SpeechQueue&) = delete;

    void say(const std::string& text, const std::string& language) override;
    void stop() override;
    bool speaking() const override;
    // The serving voice's name once one opened, "none" when none did, "" while trying.
    std::string name() const override;
    void prepare() override;

    // Waits until nothing is queued or being said (tests and shutdown), at most the time given.
    bool waitUntilQuiet(std::chrono::milliseconds limit) const;

  private:
    // Shared with the speech thread, which outlives the queue when a voice hangs (a speech
    // service that never answers): the game still quits.
    struct Core;
    std::shared_ptr<Core> core_;
};

// Cuts a text into sentences (kept with their closing marks), so that a synthesiser can start
// the first one while it prepares the next.
std::vector<std::string> splitSentences(const std::string& text);

}  // namespace gloam::engine
