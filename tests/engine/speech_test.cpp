// Speech: the queue on its own thread (order, stops, the search for a voice, no voice at all),
// the plain words of rich text, the sentences a synthesiser gets, and what a screen says.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "engine/log.hpp"
#include "engine/speech.hpp"
#include "engine/speech_queue.hpp"
#include "engine/spoken_text.hpp"
#include "engine/widgets.hpp"
#include "engine_fixture.hpp"

namespace gloam::engine {
namespace {

using namespace std::chrono_literals;

// A voice that takes its time over each text, as a synthesiser does, and notes what it did.
class SlowVoice final : public Voice {
  public:
    // What the test and the voice both hold. The queue makes and owns the voice, so the test sets
    // its behaviour and reads its log through this. The log is guarded by the mutex and sounding
    // is atomic; the other fields are plain, so set them before the first text or while the queue
    // is quiet.
    struct Shared {
        std::mutex mutex;
        std::vector<std::string> log;
        std::atomic<bool> sounding{false};
        bool opens = true;
        bool heard = true;  // false: takes texts and is never heard, as a service without sound
        std::chrono::milliseconds perText{20ms};
        void note(std::string line) {
            std::lock_guard lock(mutex);
            log.push_back(std::move(line));
        }
        // Returns a copy taken under the lock, so a test can compare it while the queue's thread
        // may still be adding lines.
        std::vector<std::string> snapshot() {
            std::lock_guard lock(mutex);
            return log;
        }
    };
    SlowVoice(std::shared_ptr<Shared> shared, std::string name)
        : shared_(std::move(shared)), name_(std::move(name)) {}
    // Noted before the answer is given, so a voice that refuses still leaves its "open" line in
    // the log.
    bool open() override {
        shared_->note("open " + name_);
        return shared_->opens;
    }
    // Waits out perText in steps of a millisecond, asking at each step whether it was cancelled. A
    // text leaves exactly one line: "cut One." when stopped, or "en: One." when said to the end.
    void speak(const Utterance& u, const Cancelled& cancelled) override {
        shared_->sounding = true;
        const auto until = std::chrono::steady_clock::now() + shared_->perText;
        while (std::chrono::steady_clock::now() < until) {
            if (cancelled()) {
                shared_->note("cut " + u.text);
                shared_->sounding = false;
                return;
            }
            std::this_thread::sleep_for(1ms);
        }
        shared_->note(u.language + ": " + u.text);
        shared_->sounding = false;
    }
    // Leaves its own line, so the tests can check that the queue calls it, and after what.
    void silence() override {
        shared_->sounding = false;
        shared_->note("silence");
    }
    bool sounding() const override { return shared_->sounding; }
    std::string name() const override { return name_; }
    // The queue asks this to learn whether a voice that took a text could be heard; false makes it
    // go on to the next voice.
    bool working() const override { return shared_->heard; }

  private:
    std::shared_ptr<Shared> shared_;
    std::string name_;
};

// Three texts of 20 ms need about 60 ms to say, so handing them all over in under 15 ms shows that
// the caller does not wait for even one.
TEST(SpeechQueue, SaysTextsInOrderOnItsOwnThreadWithoutHoldingTheCaller) {
    auto shared = std::make_shared<SlowVoice::Shared>();
    // The queue takes a list of functions that make voices, not the voices themselves, so it
    // decides when each one is created and tried.
    SpeechQueue queue({[shared] { return std::make_unique<SlowVoice>(shared, "slow"); }});
    const auto before = std::chrono::steady_clock::now();
    queue.say("One.", "en");
    queue.say("Deux.", "fr");
    queue.say("", "fr");  // nothing to say
    queue.say("Три.", "bg");
    EXPECT_LT(std::chrono::steady_clock::now() - before, 15ms) << "say only hands texts over";
    EXPECT_TRUE(queue.speaking());
    ASSERT_TRUE(queue.waitUntilQuiet(3s));
    // One "open" line serves all three texts, and the empty text leaves no line at all.
    EXPECT_EQ(shared->snapshot(),
              (std::vector<std::string>{"open slow", "en: One.", "fr: Deux.", "bg: Три."}));
    EXPECT_EQ(queue.name(), "slow");
}

TEST(SpeechQueue, AStopCutsTheTextBeingSaidDropsTheRestAndSilencesTheVoice) {
    auto shared = std::make_shared<SlowVoice::Shared>();
    // Far longer than the 500 ms allowed after the stop, so a queue that waited for the text to
    // end would fail.
    shared->perText = 2s;
    SpeechQueue queue({[shared] { return std::make_unique<SlowVoice>(shared, "slow"); }});
    queue.say("A long section.", "en");
    queue.say("1. Down the steps", "en");
    // Until the thread is inside the first text.
    for (int i = 0; i < 2000 && shared->snapshot().size() < 1; ++i)
        std::this_thread::sleep_for(1ms);
    // The loop above ends at the "open slow" line, which is written before speak begins. This
    // pause lets the thread get into the first text; a stop that came earlier would leave no "cut"
    // line.
    std::this_thread::sleep_for(20ms);
    const auto before = std::chrono::steady_clock::now();
    queue.stop();
    ASSERT_TRUE(queue.waitUntilQuiet(1s));
    EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms) << "the voice is cut, not waited";
    EXPECT_FALSE(queue.speaking());
    // The second text has no line, neither said nor cut, because the stop dropped it while it was
    // still waiting.
    EXPECT_EQ(shared->snapshot(),
              (std::vector<std::string>{"open slow", "cut A long section.", "silence"}));

    // Safe to change here because the queue is quiet and no speak call is reading it.
    shared->perText = 1ms;
    queue.say("After.", "en");
    ASSERT_TRUE(queue.waitUntilQuiet(1s));
    EXPECT_EQ(shared->snapshot().back(), "en: After.") << "a stop does not end the queue";
}

// Voices are tried in the order of the list. The first refuses and gets no text; the second opens
// and says it.
TEST(SpeechQueue, TheFirstVoiceThatOpensServesAndNoneIsSoughtBeforeTheFirstText) {
    auto refusing = std::make_shared<SlowVoice::Shared>();
    refusing->opens = false;
    auto willing = std::make_shared<SlowVoice::Shared>();
    willing->perText = 1ms;
    SpeechQueue queue({[refusing] { return std::make_unique<SlowVoice>(refusing, "service"); },
                       [willing] { return std::make_unique<SlowVoice>(willing, "synthesiser"); }});
    // Gives the queue's thread time to open a voice too early, so that the empty log below means
    // something.
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(refusing->snapshot().empty()) << "no service is started by a game that is silent";
    queue.say("Hello.", "en");
    ASSERT_TRUE(queue.waitUntilQuiet(1s));
    EXPECT_EQ(refusing->snapshot(), std::vector<std::string>{"open service"});
    EXPECT_EQ(willing->snapshot(), (std::vector<std::string>{"open synthesiser", "en: Hello."}));
    EXPECT_EQ(queue.name(), "synthesiser");
}

// Prepared at start-up, the queue tries the voices before any text: a service that cannot be
// heard is passed over then, and the first text goes straight to the voice that serves.
TEST(SpeechQueue, PreparedItChoosesTheVoiceBeforeTheFirstText) {
    auto unheard = std::make_shared<SlowVoice::Shared>();
    unheard->opens = false;  // as a service that does not finish its text of silence
    auto synthesiser = std::make_shared<SlowVoice::Shared>();
    synthesiser->perText = 1ms;
    SpeechQueue queue(
        {[unheard] { return std::make_unique<SlowVoice>(unheard, "service"); },
         [synthesiser] { return std::make_unique<SlowVoice>(synthesiser, "synthesiser"); }});
    queue.prepare();
    // Waits on the name because no text has been queued that waitUntilQuiet could wait for; the
    // name stays empty until a voice is chosen.
    for (int i = 0; i < 2000 && queue.name().empty(); ++i)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(queue.name(), "synthesiser") << "chosen with no text asked for";
    EXPECT_FALSE(queue.speaking());
    EXPECT_EQ(synthesiser->snapshot(), std::vector<std::string>{"open synthesiser"});
    queue.say("Hello.", "en");
    ASSERT_TRUE(queue.waitUntilQuiet(1s));
    EXPECT_EQ(unheard->snapshot(), std::vector<std::string>{"open service"});
    // Still a single "open" line: the voice chosen by prepare is kept for the first text and not
    // opened again.
    EXPECT_EQ(synthesiser->snapshot(),
              (std::vector<std::string>{"open synthesiser", "en: Hello."}));
}

// A voice that never answers while it opens (a speech service that hangs) is left behind after
// the queue's limit and the next one serves.
class HangingVoice final : public Voice {
  public:
    explicit HangingVoice(std::shared_future<void> released) : released_(std::move(released)) {}
    // Blocks the thread that opens it until the test fulfils the promise. It then answers true,
    // but too late: being given a text after that fails the test through speak.
    bool open() override {
        released_.wait();
        return true;
    }
    void speak(const Utterance&, const Cancelled&) override { ADD_FAILURE() << "never opened"; }
    void silence() override {}
    bool sounding() const override { return false; }
    std::string name() const override { return "hanging service"; }

  private:
    // A copy of the shared future, so the voice can go on waiting on it after the queue that made
    // it has gone.
    std::shared_future<void> released_;
};

// The queue has a limit of 50 ms for opening a voice. Once it runs out, the waiting text goes to
// the synthesiser and is not lost.
TEST(SpeechQueue, AVoiceThatNeverOpensIsLeftBehind) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto synthesiser = std::make_shared<SlowVoice::Shared>();
    synthesiser->perText = 1ms;
    {
        // The inner block destroys the queue while the first voice is still hanging. A destructor
        // that waited for that voice would block for good, since the promise is fulfilled only
        // after the block.
        SpeechQueue queue(
            {[released] { return std::make_unique<HangingVoice>(released); },
             [synthesiser] { return std::make_unique<SlowVoice>(synthesiser, "synthesiser"); }},
            50ms);
        queue.say("Still here.", "en");
        ASSERT_TRUE(queue.waitUntilQuiet(3s));
        EXPECT_EQ(synthesiser->snapshot(),
                  (std::vector<std::string>{"open synthesiser", "en: Still here."}));
        EXPECT_EQ(queue.name(), "synthesiser");
    }
    release.set_value();  // the forsaken voice closes on its own thread
}

// This voice opens and takes the text, and only then reports that it is not working. The queue
// silences it and gives "First." to the synthesiser again; "Second." goes straight there, so the
// service's log shows one text.
TEST(SpeechQueue, AVoiceFoundUnheardHandsTheSameTextToTheNextOne) {
    auto unheard = std::make_shared<SlowVoice::Shared>();
    unheard->perText = 1ms;
    unheard->heard = false;
    auto synthesiser = std::make_shared<SlowVoice::Shared>();
    synthesiser->perText = 1ms;
    SpeechQueue queue(
        {[unheard] { return std::make_unique<SlowVoice>(unheard, "service"); },
         [synthesiser] { return std::make_unique<SlowVoice>(synthesiser, "synthesiser"); }});
    queue.say("First.", "fr");
    queue.say("Second.", "fr");
    ASSERT_TRUE(queue.waitUntilQuiet(1s));
    EXPECT_EQ(unheard->snapshot(),
              (std::vector<std::string>{"open service", "fr: First.", "silence"}));
    EXPECT_EQ(synthesiser->snapshot(),
              (std::vector<std::string>{"open synthesiser", "fr: First.", "fr: Second."}));
    EXPECT_EQ(queue.name(), "synthesiser");
}

TEST(SpeechQueue, WithoutAnyVoiceTheLogSaysSoOnce) {
    std::mutex mutex;
    std::vector<std::string> lines;
    // Keeps just the lines about a missing voice. The queue may log from its own thread, hence the
    // lock.
    const int sink = Log::addSink([&](LogLevel, std::string_view line) {
        std::lock_guard lock(mutex);
        if (line.find("no voice") != std::string_view::npos) lines.emplace_back(line);
    });
    {
        // A maker that returns null counts as having no voice. The texts are then dropped, so the
        // queue still becomes quiet.
        SpeechQueue queue({[] { return std::unique_ptr<Voice>(); }});
        for (const char* text : {"One.", "Two.", "Three."})
            queue.say(text, "bg");
        ASSERT_TRUE(queue.waitUntilQuiet(1s));
        EXPECT_FALSE(queue.speaking());
        EXPECT_EQ(queue.name(), "none");
    }
    {
        VoicelessSpeech voiceless;
        voiceless.say("One.", "fr");
        voiceless.say("Two.", "fr");
        EXPECT_FALSE(voiceless.speaking());
    }
    // Removed before lines and mutex go out of scope, because the sink holds references to both.
    Log::removeSink(sink);
    std::lock_guard lock(mutex);
    // Three texts to the queue and two to VoicelessSpeech give one line each, not five. The
    // queue's line comes first and names the language of its text in quotes.
    ASSERT_EQ(lines.size(), 2u) << "once for each backend";
    EXPECT_NE(lines[0].find("'bg'"), std::string::npos) << lines[0];
}

// Tags vanish, while line breaks, <br> and runs of blanks become one space and the ends are
// trimmed. A "<" that opens no complete tag is kept, as in "3 < 4 and 5 > 2" or "a <b unclosed".
TEST(SpeechText, PlainWordsOfRichText) {
    const struct {
        const char* rich;
        const char* plain;
    } cases[] = {
        {"The first street. <b>Run!</b>", "The first street. Run!"},
        {"<align=\"center\"><sprite=\"separator\" index=0>\n<i>Meta</i>\n</align>", "Meta"},
        {"  Two\n\nlines \t here ", "Two lines here"},
        {"word<br>word", "word word"},
        {"3 < 4 and 5 > 2", "3 < 4 and 5 > 2"},
        {"a <b unclosed", "a <b unclosed"},
        {"<b><i></i></b>", ""},
        {"Ивайло <color=#fff>чете</color>.", "Ивайло чете."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plainText(c.rich), c.plain) << c.rich;
}

// A closing quote stays with its sentence, and a line break ends one even without a mark. The
// point in "3.5" does not split, "Then..." stays whole, and blank text gives an empty list.
TEST(SpeechText, SentencesKeepTheirMarksAndQuotes) {
    const struct {
        const char* text;
        std::vector<std::string> sentences;
    } cases[] = {
        {"One. Two! Three?", {"One.", "Two!", "Three?"}},
        {"\"Run!\" she said. Then...", {"\"Run!\"", "she said.", "Then..."}},
        {"3.5 metres away", {"3.5 metres away"}},
        {"Line one\nline two", {"Line one", "line two"}},
        {"  ", {}},
        {"No mark at all", {"No mark at all"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitSentences(c.text), c.sentences) << c.text;
}

class ScreenTextTest : public test::EngineTest {};

// Stands in for a screen or dialog that supplies its own words; cover says whether they replace
// those of the screen behind it.
class Provider : public CloneableComponent<Provider>, public SpokenTextProvider {
  public:
    std::vector<std::string> lines;
    bool cover = false;
    std::vector<std::string> spokenText() const override { return lines; }
    bool coversScreen() const override { return cover; }
};

// Goes through three states: with the dialog hidden the controller's lines are read and not the
// title; with it shown its lines replace them; with both inactive the Text widgets are read, their
// tags removed.
TEST_F(ScreenTextTest, AShownDialogIsReadInPlaceOfTheScreenAndAScreenWithoutProviderReadsItsTexts) {
    Provider* screen = nullptr;
    Provider* dialog = nullptr;
    open("Screen", [&](Scene& s) {
        s.create("Title").addComponent<Text>("<b>Title</b>");
        auto& controller = s.create("Controller");
        screen = &controller.addComponent<Provider>();
        screen->lines = {"screen"};
        auto& box = s.create("Dialog");
        dialog = &box.addComponent<Provider>();
        dialog->lines = {"dialog"};
        dialog->cover = true;
        box.setActive(false);
    });
    EXPECT_EQ(currentSpokenText(engine), std::vector<std::string>{"screen"});
    GameObject* box = nullptr;
    // Passing true includes inactive objects, which is needed here because the dialog is still
    // hidden.
    for (GameObject* o : engine.allObjects(true))
        if (o->name() == "Dialog") box = o;
    ASSERT_NE(box, nullptr);
    box->setActive(true);
    EXPECT_EQ(currentSpokenText(engine), std::vector<std::string>{"dialog"});
    box->setActive(false);
    engine.find("Controller")->setActive(false);
    EXPECT_EQ(currentSpokenText(engine), std::vector<std::string>{"Title"});
}

// A SpokenLabel wins over the text on show, then come texts inside the control, as in the button's
// caption. A control with neither, such as the switch, takes the texts beside it in its row.
TEST_F(ScreenTextTest, AControlSaysItsLabelElseItsTextsElseItsRows) {
    open("Controls", [](Scene& s) {
        auto& labelled = s.create("Labelled");
        labelled.addComponent<Text>("shown");
        labelled.addComponent<SpokenLabel>().text = "3. Open the door";
        auto& button = s.create("Button");
        button.addChild("Caption").addComponent<Text>("Continue");
        auto& picture = s.create("Picture");
        picture.addComponent<Image>();
        picture.addComponent<SpokenLabel>().slug = "help";
        auto& row = s.create("Row");
        row.addChild("Label").addComponent<Text>("Music");
        row.addChild("Switch").addComponent<Image>();
        auto& stat = s.create("Stat");
        stat.addChild("Label").addComponent<Text>("Your Strength:");
        stat.addChild("Value").addComponent<Text>("3");
        stat.addChild("Note").addComponent<Text>("rolled");
        stat.addChild("Toggle").addComponent<Image>();
    });
    EXPECT_EQ(spokenCaption(*engine.find("Labelled")), "3. Open the door");
    EXPECT_EQ(spokenCaption(*engine.find("Button")), "Continue");
    EXPECT_EQ(spokenCaption(*engine.find("Row/Switch")), "Music");
    // The label and its value are joined by a space and the note follows after a comma, giving
    // "Your Strength: 3, rolled".
    EXPECT_EQ(spokenCaption(*engine.find("Stat/Toggle")), "Your Strength: 3, rolled")
        << "a label and its value read as one phrase";
    // Turns a label's slug into words; the angle brackets show that the result came through this
    // function. A label with its own text is left as it is, even when the function is passed.
    const auto named = [](const std::string& slug) { return "<" + slug + ">"; };
    EXPECT_EQ(spokenCaption(*engine.find("Picture"), named), "<help>");
    EXPECT_EQ(spokenCaption(*engine.find("Labelled"), named), "3. Open the door");
}

}  // namespace
}  // namespace gloam::engine
