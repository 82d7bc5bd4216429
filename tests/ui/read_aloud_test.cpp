// Reading aloud over the shipped screens: the settings' switch, the readers' languages, a
// dialog read as it opens, character creation's panels and rolls.
#include <gtest/gtest.h>

#include "app/screens.hpp"
#include "engine/preferences.hpp"
#include "engine/speech.hpp"
#include "engine/spoken_text.hpp"
#include "game_fixture.hpp"
#include "screens/creation/rules_controller.hpp"
#include "screens/settings/settings_controller.hpp"
#include "story/persistent_storage.hpp"
#include "ui/game_manager.hpp"
#include "ui/language_manager.hpp"
#include "ui/read_aloud.hpp"

namespace gloam::shell {
namespace {

using character::PersistentStorage;
using localisation::LanguageManager;

// Runs the real screens with a speech back end that records what would be said. The history lists
// stops and utterances in order, each utterance prefixed by its voice, as in "en: Read aloud, on".
class ReadAloudScreensTest : public test::GameScreensTest {
  protected:
    void SetUp() override {
        test::GameScreensTest::SetUp();
        // Ownership passes to engine::Speech in the next line; the raw pointer is kept only to
        // inspect the recording and is valid until TearDown installs another back end.
        speech = new engine::RecordingSpeech();
        engine::Speech::install(std::unique_ptr<engine::SpeechBackend>(speech));
        useLanguage("English");
    }
    void TearDown() override {
        // The screens are torn down before the recorder is removed, so whatever they say or stop
        // while closing still finds it alive.
        test::GameScreensTest::TearDown();
        engine::Speech::install(nullptr);
    }
    // Sets the stored language and, if a language manager exists at this moment, the live one.
    // When there is none yet, open() passes the stored choice on after the screen has loaded.
    void useLanguage(const std::string& language) {
        PersistentStorage::SetLanguage(language);
        if (auto* holder = LanguageManager::Instance()) holder->setLanguage(language);
    }
    // Two frames are stepped so that the new scene is current before its name is checked. A failed
    // ASSERT leaves only this helper, not the calling test.
    void open(const std::string& screen) {
        ASSERT_TRUE(engine.loadScene(screen));
        frames(2);
        ASSERT_EQ(engine.currentSceneName(), screen);
        if (auto* holder = LanguageManager::Instance())
            holder->setLanguage(*PersistentStorage::GetLanguage());
    }
    // One step follows each key, so the effect of a key can be checked as soon as this returns.
    void key(const std::string& name, bool shift = false) {
        engine.input().key({name, shift});
        engine.step();
    }
    std::string focused() {
        engine::GameObject* o = engine.focus().focused();
        return o ? o->name() : "";
    }
    // The control is scrolled into view first because a tap goes to a place on the screen, and a
    // row further down a scrolling page could lie outside it.
    void press(const std::string& name) {
        engine::GameObject* o = engine.find(name);
        ASSERT_NE(o, nullptr) << name;
        engine::scrollIntoView(*o);
        tap(name);
        frames(1);
    }
    std::string slug(const char* name) { return LanguageManager::text(name); }
    engine::RecordingSpeech* speech = nullptr;
};

TEST_F(ReadAloudScreensTest, TheSwitchIsOffUntilTurnedOnSaysSoAndLastsThroughAReset) {
    EXPECT_FALSE(ReadAloud::enabled());
    open(screens::kSettings);
    auto* toggle = engine.find("ReadAloudToggle")->getComponent<engine::Toggle>();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(
        engine.find("ReadAloud")->findChild("Label")->getComponentInChildren<engine::Text>()->text,
        "Read aloud");
    // Turning the switch on makes it announce itself. Turning it off again must leave a lone
    // "stop" in the history, with no closing "off" spoken.
    press("ReadAloudToggle");
    EXPECT_TRUE(PersistentStorage::getReadAloudOption());
    EXPECT_EQ(speech->history(), (std::vector<std::string>{"stop", "en: Read aloud, on"}));
    speech->clear();
    press("ReadAloudToggle");
    EXPECT_FALSE(PersistentStorage::getReadAloudOption());
    // Reads the raw store as well, to show that the choice was written as 0 and not only changed
    // behind the getter.
    EXPECT_EQ(engine::Preferences::store().getInt(PersistentStorage::kReadAloud), 0);
    EXPECT_EQ(speech->history(), std::vector<std::string>{"stop"}) << "off: silence at once";

    PersistentStorage::setReadAloudOption(true);
    GameManager::ResetGamebook();
    frames(2);
    EXPECT_TRUE(ReadAloud::enabled()) << "a reset keeps the way the player hears the game";
    open(screens::kSettings);
    EXPECT_TRUE(engine.find("ReadAloudToggle")->getComponent<engine::Toggle>()->isOn());
}

TEST_F(ReadAloudScreensTest, EveryReaderHearsTheirOwnLanguage) {
    const struct {
        const char* language;
        const char* voice;
    } cases[] = {{"English", "en"}, {"French", "fr"}, {"Bulgarian", "bg"}};
    // The option is not turned on here: V reads a screen on demand whatever the switch says.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        useLanguage(c.language);
        open(screens::kSettings);
        EXPECT_EQ(ReadAloud::voiceLanguage(), c.voice);
        // V stops a reading that is under way, so anything still being said is ended first and the
        // history emptied; the key then starts a fresh reading.
        speech->finish();
        speech->clear();
        key("v");
        ASSERT_GT(speech->said().size(), 4u)
            << "a screen without a reader of its own reads its texts";
        // Each utterance must carry the reader's voice, but the switch's label may come anywhere
        // among them, so one match is enough.
        bool named = false;
        for (const auto& u : speech->said()) {
            EXPECT_EQ(u.language, c.voice) << u.text;
            named = named || u.text == slug("read_aloud");
        }
        EXPECT_TRUE(named) << "the switch's row is among the texts";
    }
}

TEST_F(ReadAloudScreensTest, ADialogIsReadAsItOpensAndCoversTheScreen) {
    PersistentStorage::setReadAloudOption(true);
    open(screens::kSettings);
    speech->clear();
    press("ResetButton");
    ASSERT_NE(engine.find("Modal_Panel_2"), nullptr);
    frames(1);
    // The order a listener needs: earlier speech is cut off, then come title, content, the
    // confirming button and the cancelling one.
    const std::vector<std::string> dialog = {
        "stop", "en: " + std::string(SettingsController::kResetTitle),
        "en: " + std::string(SettingsController::kResetContent), "en: " + slug("dialog_reset"),
        "en: " + slug("dialog_cancel")};
    EXPECT_EQ(speech->history(), dialog);
    speech->clear();
    key("v");
    EXPECT_EQ(speech->history(), std::vector<std::string>{"stop"}) << "V stops the reading";
    // The history is not cleared between the two presses. It holds the first "stop" and then one
    // full reading of five entries, six in all; texts of the settings screen behind the dialog
    // would raise that count.
    key("v");
    EXPECT_EQ(speech->history().size(), 1 + dialog.size()) << "and reads only the dialog";
}

TEST_F(ReadAloudScreensTest, CreationReadsEachPanelAndEachRolledValue) {
    PersistentStorage::setReadAloudOption(true);
    open(screens::kCreation);
    auto* rules = engine.find("Canvas")->getComponent<dice::RulesController>();
    ASSERT_NE(rules, nullptr);
    ASSERT_FALSE(speech->said().empty());
    EXPECT_EQ(speech->history().front(), "stop");
    // The labels may hold markup, so the expected text goes through plainText() to match what is
    // spoken.
    EXPECT_EQ(speech->texts().front(), engine::plainText(rules->txt_Heading->text));
    EXPECT_EQ(speech->texts().at(1), engine::plainText(rules->txt_Panel_1_Figure_1->text))
        << "then the introduction in reading order";

    // Taps an object held by pointer, where press() needs a name to look up. Layout is forced
    // after scrolling so that the rectangle is the one now on the screen.
    auto tapObject = [&](engine::GameObject& object) {
        engine::scrollIntoView(object);
        engine.forceLayout();
        tapAt(object.rect().world.centre());
    };
    speech->clear();
    tapObject(*rules->screens[0]->findChild("Link"));
    frames(1);
    ASSERT_EQ(rules->currentScene(), 1);
    ASSERT_GE(speech->history().size(), 2u);
    EXPECT_EQ(speech->history()[0], "stop");
    // Only the presence of the body text is checked, so the panel may read other texts before or
    // after it.
    const auto panel = speech->texts();
    EXPECT_NE(
        std::find(panel.begin(), panel.end(), engine::plainText(rules->txt_Panel_2_Body->text)),
        panel.end());

    // Clearing here leaves only what the roll says. The expected list has no "stop" in it: dice
    // and value are appended, so a roll does not cut off the panel's reading.
    speech->clear();
    tapObject(rules->toggleStrength->gameObject());
    tapObject(rules->toggleStrength->gameObject());
    const std::string dice = rules->strengthDiceResult->text;
    const std::string value = rules->strengthValue->text;
    // Makes sure a strength was really scored before its text is used as the expected value below.
    ASSERT_NE(value, "0");
    EXPECT_EQ(
        speech->history(),
        (std::vector<std::string>{
            "en: " + engine::plainText(rules->txt_Panel_2_DiceLabel->text) + " " + dice,
            "en: " + engine::plainText(rules->txt_Panel_2_StrengthLabel->text) + " " + value}))
        << "the roll is added to what is being said";
}

TEST_F(ReadAloudScreensTest, TheFocusNamesASwitchByItsRowAndItsState) {
    const struct {
        const char* language;
        std::vector<std::string> said;
    } cases[] = {{"English", {"en: Music, on", "en: Sound, off"}},
                 {"French", {"fr: Musique, activé", "fr: Sons, désactivé"}},
                 {"Bulgarian", {"bg: Музика, включено", "bg: Звук, изключено"}}};
    PersistentStorage::setReadAloudOption(true);
    // Sound is switched off and music left on, so one round covers both state words in each
    // language.
    PersistentStorage::setSoundOption(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        useLanguage(c.language);
        open(screens::kSettings);
        // From the sound switch back to the music switch, then on again.
        for (int i = 0; i < 20 && focused() != "SoundToggle"; ++i)
            key("tab");
        // The search gives up after 20 tabs, so a switch that cannot be focused fails here instead
        // of hanging the test.
        ASSERT_EQ(focused(), "SoundToggle");
        speech->clear();
        // Shift+Tab goes back to the music switch and Tab returns to the sound switch. Each move
        // first stops the last announcement, which gives stop, music, stop, sound.
        key("tab", true);
        key("tab");
        EXPECT_EQ(speech->history(),
                  (std::vector<std::string>{"stop", c.said[0], "stop", c.said[1]}));
    }
}

}  // namespace
}  // namespace gloam::shell
