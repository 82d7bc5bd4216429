// Reading the section aloud: what is said and in which order, the key V with the switch off
// and on, the dice panel's roll, and silence when a section or the screen is left.
#include <gtest/gtest.h>

#include "engine/random.hpp"
#include "engine/speech.hpp"
#include "reading_fixture.hpp"
#include "screens/book/dice_controller.hpp"
#include "story/character_sheet.hpp"

namespace gloam::reading {
namespace {

using character::PersistentStorage;

// Fixture that swaps the voice for a recorder, so a test can compare what was said, stops
// included, as plain lists. The character's Strength is 3, which the dice test adds to its roll.
class ReadAloudTest : public test::ReadingTest {
  protected:
    void SetUp() override {
        test::ReadingTest::SetUp();
        createCharacter(3, 3, 3, 15, 15);
        speech = new engine::RecordingSpeech();
        engine::Speech::install(std::unique_ptr<engine::SpeechBackend>(speech));
    }
    // The base is torn down while the recorder is still installed, so speech calls made on the way
    // out still have a backend. After the install the pointer must not be used.
    void TearDown() override {
        test::ReadingTest::TearDown();
        engine::Speech::install(nullptr);
    }
    void key(const std::string& name) {
        engine.input().key({name, false});
        engine.step();
    }
    // The first tap starts the roll and the second, 15 frames later, stops it. The panel is used
    // without a null check, so a section with dice must be open.
    void roll() {
        auto* toggle = engine.find("DicePrefab")->getComponentInChildren<engine::Toggle>(true);
        tapObject(toggle->gameObject());
        frames(15);
        tapObject(toggle->gameObject());
        frames(2);
    }
    // Not owned here: SetUp hands the recorder to Speech in a unique_ptr and keeps this pointer
    // for reading the record.
    engine::RecordingSpeech* speech = nullptr;
};

// Section 1: three links, the second greyed (it needs a lighter).
const std::vector<std::string> kSectionOne = {"en: Gloamreach.", "en: The first street. Run!",
                                              "en: 1. Down the steps",
                                              "en: Light the way, unavailable", "en: 2. Leave"};

TEST_F(ReadAloudTest, TheKeyReadsTheSectionAndTheNumbersTheDigitKeysTake) {
    openAt("1");
    EXPECT_TRUE(speech->history().empty()) << "with the switch off nothing speaks by itself";
    key("v");
    std::vector<std::string> expected = {"stop"};
    // The greyed link is read without a number and takes none from the count, so the third link is
    // announced as 2, not 3.
    expected.insert(expected.end(), kSectionOne.begin(), kSectionOne.end());
    EXPECT_EQ(speech->history(), expected);
    // The number said is the key that takes the link: 2 takes "Leave".
    key("2");
    EXPECT_EQ(engine.currentSceneName(), "GameMenu");
}

TEST_F(ReadAloudTest, TheKeyStopsAReadingAndAStopListensToNothingElse) {
    openAt("1");
    key("v");
    speech->clear();
    key("v");
    EXPECT_EQ(speech->history(), std::vector<std::string>{"stop"}) << "speaking: V stops";
    key("v");
    // said() leaves out the stops, so it holds the five texts, while the history holds six
    // entries.
    EXPECT_EQ(speech->said().size(), kSectionOne.size()) << "silent: V reads again";
    speech->finish();
    speech->clear();
    // The voice is silent after finish(), so if the capital were taken for the key, a new reading
    // would show in the history.
    key("V");
    key("x");
    EXPECT_TRUE(speech->history().empty()) << "other keys leave the voice alone";
}

TEST_F(ReadAloudTest, WithTheSwitchOnEachNewSectionIsReadAndTheOneLeftFallsSilent) {
    // Set before the section opens, so that opening it is what starts the reading.
    PersistentStorage::setReadAloudOption(true);
    openAt("1");
    std::vector<std::string> expected = {"stop"};
    expected.insert(expected.end(), kSectionOne.begin(), kSectionOne.end());
    EXPECT_EQ(speech->history(), expected) << "read once the screen is up";
    speech->clear();
    tapLink(1);
    EXPECT_EQ(section(), "2");
    // Two stops: one for leaving section 1, one that opens the new reading, just as a reading
    // started by the key begins with a stop.
    EXPECT_EQ(speech->history(),
              (std::vector<std::string>{"stop", "stop", "en: Gloamreach.", "en: The second street.",
                                        "en: 1. Back up"}));
    frames(30);
    EXPECT_EQ(speech->said().size(), 3u) << "read once, not every frame";
}

TEST_F(ReadAloudTest, WithTheSwitchOffLeavingASectionStillSilencesItsReading) {
    openAt("1");
    key("v");
    speech->clear();
    tapLink(1);
    EXPECT_EQ(section(), "2");
    EXPECT_EQ(speech->history(), std::vector<std::string>{"stop"});
    speech->clear();
    key("v");
    key("1");  // back to section 1
    EXPECT_EQ(section(), "1");
    // The history also holds the reading of section 2, so the last entry is what shows that the
    // stop came with the move.
    EXPECT_EQ(speech->history().back(), "stop");
    speech->clear();
    engine.loadScene("GameMenu");
    engine.step();
    EXPECT_EQ(speech->history(), std::vector<std::string>{"stop"}) << "leaving the screen";
}

TEST_F(ReadAloudTest, TheDicePanelSaysTheStatisticThenTheRollAndResultOnceRolled) {
    engine::Random::seed(11);
    openAt("7");
    key("v");
    // texts() gives the words without the stops and the language prefix that the history carries.
    EXPECT_EQ(speech->texts(), (std::vector<std::string>{"Gloamreach.", "Roll.", "Your Strength: 3",
                                                         "High, unavailable", "Low, unavailable"}));
    PersistentStorage::setReadAloudOption(true);
    speech->finish();
    speech->clear();
    roll();
    const auto faces = run().GetSavedDiceResult("7");
    ASSERT_TRUE(faces);
    // The faces come from the saved result, so the test does not depend on what the seed gives.
    // Faces 4 and 2 are said as 6, and with Strength 3 as result 9.
    const int sum = (*faces)[0] + (*faces)[1];
    EXPECT_EQ(speech->texts(), (std::vector<std::string>{"Dice roll: " + std::to_string(sum),
                                                         "Result: " + std::to_string(sum + 3)}))
        << "the roll adds its result; the section is not read again";
    // Without finish() the recorder would still count as speaking, and V would stop it instead of
    // reading.
    speech->finish();
    speech->clear();
    key("v");
    // A total of 10 opens High, so with Strength 3 a roll of 7 is the lowest that does. Whichever
    // link is open is announced as 1.
    const bool high = sum + 3 >= 10;
    EXPECT_EQ(speech->texts(),
              (std::vector<std::string>{
                  "Gloamreach.", "Roll.", "Your Strength: 3", "Dice roll: " + std::to_string(sum),
                  "Result: " + std::to_string(sum + 3), high ? "1. High" : "High, unavailable",
                  high ? "Low, unavailable" : "1. Low"}));
}

TEST_F(ReadAloudTest, TheFocusNamesTheControlItReachesOnlyWithTheSwitchOn) {
    openAt("1");
    key("tab");
    EXPECT_TRUE(speech->history().empty());
    PersistentStorage::setReadAloudOption(true);
    speech->clear();
    // The silent tab above already put the focus on the first link, so the next one reaches
    // "Leave" and the one after wraps round to the start.
    const struct {
        const char* key;
        const char* said;
    } steps[] = {{"tab", "en: 2. Leave"},  // the greyed link takes no focus
                 {"tab", "en: 1. Down the steps"}};
    for (const auto& s : steps) {
        key(s.key);
        ASSERT_FALSE(speech->history().empty());
        EXPECT_EQ(speech->history().back(), s.said);
        EXPECT_EQ(speech->history().front(), "stop") << "the focus cuts what was being read";
        speech->clear();
    }
}

TEST_F(ReadAloudTest, TheDiceSayWhatTheyDoWhenTheFocusReachesThem) {
    openAt("7");
    PersistentStorage::setReadAloudOption(true);
    speech->clear();
    // Both links are greyed until the roll, so the first tab lands on the dice toggle.
    key("tab");
    EXPECT_EQ(engine.focus().focused()->name(), "RollToggle");
    EXPECT_EQ(speech->history(), (std::vector<std::string>{"stop", "en: Roll the dice"}))
        << "the panel's texts are for V; the focus names the control";
}

}  // namespace
}  // namespace gloam::reading
