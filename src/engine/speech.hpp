// Speech behind a small interface: what the game says goes to a voice through the installed
// backend, which queues it and speaks on its own time, so no frame waits for a voice. Headless
// runs and tests record what would have been said.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace gloam::engine {

// One piece of speech; the language is a short code such as "en", "fr" or "bg".
struct Utterance {
    std::string text;
    std::string language;
    bool operator==(const Utterance&) const = default;
};

class SpeechBackend {
  public:
    virtual ~SpeechBackend() = default;
    // Queues the text after what is being said; returns at once.
    virtual void say(const std::string& text, const std::string& language) = 0;
    // Silences what is being said and drops what is queued.
    virtual void stop() = 0;
    // Something is being said or waits to be.
    virtual bool speaking() const = 0;
    // Which voice serves ("espeak-ng", "speech-dispatcher", "none"...), for the log.
    virtual std::string name() const = 0;
    // Chooses the voice now, away from the frame, rather than at the first text, so that the
    // first reading is not held up by trying voices. Returns at once.
    virtual void prepare() {}
};

// Says nothing; the first request writes once to the log that no voice is available.
class VoicelessSpeech final : public SpeechBackend {
  public:
    void say(const std::string& text, const std::string& language) override;
    void stop() override {}
    bool speaking() const override { return false; }
    std::string name() const override { return "none"; }

  private:
    bool told_ = false;
};

// Remembers what it was asked to say, in order; what was said stays "speaking" until stopped
// or finished.
class RecordingSpeech final : public SpeechBackend {
  public:
    void say(const std::string& text, const std::string& language) override;
    void stop() override;
    bool speaking() const override { return pending_; }
    std::string name() const override { return "recording"; }

    // The voice reached the end of what was queued.
    void finish() { pending_ = false; }
    // Everything asked for since the last clear, stopped or not.
    const std::vector<Utterance>& said() const { return said_; }
    std::vector<std::string> texts() const;
    // How often a stop was asked for.
    int stops() const { return stops_; }
    // Requests and stops in the order they came: "en: text" for a text, "stop" for a stop.
    const std::vector<std::string>& history() const { return history_; }
    // Forgets the record; what is being said goes on.
    void clear();

  private:
    std::vector<Utterance> said_;
    std::vector<std::string> history_;
    int stops_ = 0;
    bool pending_ = false;
};

class Speech {
  public:
    // The installed backend; a voiceless one until another is installed.
    static SpeechBackend& backend();
    // Installs a backend (null: the voiceless one) and hands back the previous one.
    static std::unique_ptr<SpeechBackend> install(std::unique_ptr<SpeechBackend> backend);

    static void say(const std::string& text, const std::string& language) {
        backend().say(text, language);
    }
    static void stop() { backend().stop(); }
    static bool speaking() { return backend().speaking(); }
};

}  // namespace gloam::engine
