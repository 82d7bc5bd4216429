// espeak-ng itself: a short text in each of the readers' languages becomes sound in memory,
// and through the queue the sentences reach the output in order and a stop halts it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <mutex>

#include "engine/speech/espeak_voice.hpp"

namespace gloam::engine::speech {
namespace {

using namespace std::chrono_literals;

// The loudest sample, and how many are far from silence.
struct Loudness {
    int peak = 0;
    std::size_t loud = 0;
};
// Two figures are needed: a single click has a high peak but few loud samples. No samples at all
// give zeros.
Loudness loudness(const std::vector<std::int16_t>& samples) {
    Loudness l;
    for (const std::int16_t s : samples) {
        // As an int, -32768 turns into 32768, which a 16-bit sample cannot hold.
        const int a = std::abs(static_cast<int>(s));
        l.peak = std::max(l.peak, a);
        if (a > 1000) ++l.loud;
    }
    return l;
}

TEST(EspeakVoice, EachReadersLanguageBecomesSound) {
    // No output is given, as this test only asks for samples and plays nothing.
    EspeakVoice voice(nullptr);
    ASSERT_TRUE(voice.open()) << "espeak-ng and its data are installed by scripts/deps.sh";
    ASSERT_GT(voice.sampleRate(), 8000);
    const struct {
        const char* language;
        const char* text;
    } cases[] = {
        {"en", "The door opens."}, {"fr", "La porte s'ouvre."}, {"bg", "Вратата се отваря."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const auto samples = voice.synthesise(c.text, c.language);
        // At a rate of 22050, 11025 samples last 0.5 seconds. The check of the rate above also
        // rules out a division by zero.
        const double seconds = static_cast<double>(samples.size()) / voice.sampleRate();
        EXPECT_GT(seconds, 0.4) << "a short sentence lasts a while";
        EXPECT_LT(seconds, 5.0);
        const Loudness l = loudness(samples);
        EXPECT_GT(l.peak, 3000) << "not silence";
        // One in twenty: of 20000 samples more than 1000 must be loud.
        EXPECT_GT(l.loud, samples.size() / 20) << "sound through much of it, not a click";
    }
    EXPECT_TRUE(voice.synthesise("", "en").empty());
}

// Keeps what it is asked to play; "plays" each piece for a moment.
class MemoryOutput final : public PcmOutput {
  public:
    // Stores only the length and ignores the rate. No sound or timer is involved: playing() turns
    // false by itself once 30 ms have passed.
    bool play(std::vector<std::int16_t> samples, int) override {
        std::lock_guard lock(mutex_);
        pieces_.push_back(samples.size());
        until_ = std::chrono::steady_clock::now() + 30ms;
        return true;
    }
    bool playing() const override {
        std::lock_guard lock(mutex_);
        return std::chrono::steady_clock::now() < until_;
    }
    void halt() override {
        std::lock_guard lock(mutex_);
        until_ = {};
        ++halts_;
    }
    // Returns a copy made under the lock, so the test can read it while the queue goes on adding
    // pieces.
    std::vector<std::size_t> pieces() const {
        std::lock_guard lock(mutex_);
        return pieces_;
    }
    int halts() const {
        std::lock_guard lock(mutex_);
        return halts_;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::size_t> pieces_;
    std::chrono::steady_clock::time_point until_{};
    int halts_ = 0;
};

TEST(EspeakVoice, ThroughTheQueueEachSentencePlaysAfterTheOneBefore) {
    auto output = std::make_shared<MemoryOutput>();
    // The lambda holds a share of the output, and so does the test, which can read it whatever
    // becomes of the voice.
    SpeechQueue queue({[output] { return std::make_unique<EspeakVoice>(output); }});
    queue.say("You wake. It is dark.", "en");
    queue.say("Tu te réveilles.", "fr");
    ASSERT_TRUE(queue.waitUntilQuiet(10s));
    EXPECT_EQ(queue.name(), "espeak-ng");
    const auto pieces = output->pieces();
    ASSERT_EQ(pieces.size(), 3u) << "two sentences, then one";
    for (const std::size_t n : pieces)
        EXPECT_GT(n, 2000u);

    queue.say("A long reading that the player cuts short. It goes on. And on.", "en");
    // Waits up to about five seconds for the first piece of this reading; a stop before that would
    // find nothing to cut short.
    for (int i = 0; i < 5000 && output->pieces().size() == 3; ++i)
        std::this_thread::sleep_for(1ms);
    queue.stop();
    ASSERT_TRUE(queue.waitUntilQuiet(2s));
    EXPECT_GE(output->halts(), 1);
    // Three pieces came before and this reading has three sentences, so six would mean that all of
    // it was played.
    EXPECT_LT(output->pieces().size(), 6u) << "the rest of the reading was dropped";
}

}  // namespace
}  // namespace gloam::engine::speech
