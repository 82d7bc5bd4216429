/*
 * Opens the settings screen in the running engine, drives it with taps, the back key and counted
 * frames, and checks what the player sees, hears and has stored. Most tests write their options to
 * the stored preferences before opening the screen, because the controls take their first state
 * from there. Input goes through the engine and takes effect as frames run, so the helpers step
 * frames before a test looks at the result. The active scene, the preference store and the click
 * count are shared by the steps of a test, so loops set their options again for each case and
 * mostly compare clicks with a count taken just before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/screens.hpp"
#include "engine/audio.hpp"
#include "engine/platform.hpp"
#include "engine/preferences.hpp"
#include "engine/resources.hpp"
#include "engine/sprite.hpp"
#include "engine/sqlite_preferences.hpp"
#include "game_fixture.hpp"
#include "screens/settings/settings_controller.hpp"
#include "story/persistent_storage.hpp"
#include "story/text_helper.hpp"
#include "ui/font_helper.hpp"
#include "ui/game_manager.hpp"
#include "ui/gamebook_repository_object.hpp"
#include "ui/holders_layout.hpp"
#include "ui/language_manager.hpp"
#include "ui/modal_helper.hpp"
#include "ui/rate_prompt.hpp"
#include "ui/sound_manager.hpp"

namespace gloam::shell {
namespace {

using character::PersistentStorage;
using character::PersistentStorageWrapper;

// The clip that clicks() counts. The count covers all controls, so a test sees how many clicks
// happened, not which control made them.
constexpr const char* kClick = "Audio/button_click";

// The settings screen over the shipped assets and an SQLite store, with the game's screens.
class SettingsTest : public test::GameScreensTest {
  protected:
    // The base set-up comes first, and the scene and the language are added on top of it. Tests
    // that need another language store it themselves before opening the screen.
    void SetUp() override {
        test::GameScreensTest::SetUp();
        // A screen that reads the story carries the gamebook holder.
        engine.screens().add("Story", [](engine::Scene& s) { addLongLivedHolders(s); });
        PersistentStorage::SetLanguage("English");
    }
    void openSettings() { go(screens::kSettings); }
    // Looks the controller up in the current scene on each call. A language change or a move to
    // another scene builds the screen again, so call this afresh after either and keep a reference
    // only while the screen stays open.
    SettingsController& settings() {
        engine::GameObject* canvas = engine.find("Canvas");
        auto* controller = canvas ? canvas->getComponent<SettingsController>() : nullptr;
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    int clicks() const { return audio->playCount(kClick); }
    // A tap and one more frame, so that a requested screen change has happened.
    void press(const std::string& name) {
        tap(name);
        frames(1);
    }
    // Two frames leave time for the key to be handled and for a screen change it asks for to
    // happen.
    void back() {
        engine.input().backKey();
        frames(2);
    }
    // A prompt that does not exist counts as hidden, so this can be asked before the prompt was
    // ever opened.
    bool promptShown() {
        auto* prompt = settings().ratePrompt;
        return prompt && prompt->IsVisible();
    }
};

TEST_F(SettingsTest, TheScreenStartsWithTheStoredOptionsInTheStoredLanguage) {
    const struct {
        const char* stored;
        const char* label;
        const char* music;
        const char* logo;
        const char* labelFont;
        const char* back;
        const char* reset;
        const char* credits;  // a passage of the credits, its bold heading converted
    } cases[] = {
        {"English", "English", "Music", "Sprites/logo_English", "Fonts/PTSans-Bold", "Back",
         "Reset game", "<b>Fonts</b>\nPT Serif by ParaType, under the ParaType Free Font License."},
        {"French", "Fran\u00e7ais", "Musique", "Sprites/logo_French", "Fonts/KellySlab-Regular",
         "Retour", "R\u00e9initialiser la partie",
         "<b>Polices</b>\nPT Serif, de ParaType, sous licence ParaType Free Font License."},
        {"Bulgarian", "\u0411\u044a\u043b\u0433\u0430\u0440\u0441\u043a\u0438",
         "\u041c\u0443\u0437\u0438\u043a\u0430", "Sprites/logo_Bulgarian", "Fonts/PTSans-Bold",
         "\u041d\u0430\u0437\u0430\u0434",
         "\u041d\u0443\u043b\u0438\u0440\u0430\u043d\u0435 \u043d\u0430 "
         "\u0438\u0433\u0440\u0430\u0442\u0430",
         "<b>\u0428\u0440\u0438\u0444\u0442\u043e\u0432\u0435</b>\nPT Serif \u043e\u0442 "
         "ParaType"},
    };
    // Both values differ from what an untouched store would show: music is off, while the sound
    // option is left unset on purpose to test its default.
    PersistentStorage::setFontSizeOption(34);
    PersistentStorage::setMusicOption(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PersistentStorage::SetLanguage(c.stored);
        go(screens::kMenu);  // the way the player comes, which loads the stored language
        openSettings();
        auto& s = settings();
        EXPECT_EQ(s.languageValue->text, c.label);
        EXPECT_EQ(s.txt_Music->text, c.music);
        EXPECT_EQ(s.txt_Music->style.font, c.labelFont);
        EXPECT_EQ(s.txt_RateUsTitle->style.font, c.labelFont);
        ASSERT_TRUE(s.logo->sprite);
        EXPECT_EQ(s.logo->sprite->resourcePath(), c.logo);
        // Only a passage is searched for, since the credits body holds more text than the row
        // lists.
        EXPECT_NE(s.txt_CreditsBody->text.find(c.credits), std::string::npos)
            << s.txt_CreditsBody->text;
        EXPECT_EQ(s.txt_CreditsBody->text.find('['), std::string::npos) << "no markup is left";
        EXPECT_EQ(s.txt_Back->text, c.back);
        ASSERT_TRUE(s.txt_Reset);
        EXPECT_EQ(s.txt_Reset->text, c.reset);
        EXPECT_EQ(s.txt_Reset->style.font, c.labelFont);
        EXPECT_EQ(s.fontSize->text, "34");
        EXPECT_EQ(s.defaultFontSize, 34);
        EXPECT_FALSE(s.musicToggle->isOn());
        EXPECT_TRUE(s.soundToggle->isOn()) << "nothing stored reads as on";
        EXPECT_FALSE(s.credits->activeSelf());
        EXPECT_FALSE(promptShown());
        // Turning a switch on by hand clicks, so a sound switch set to on during start could have
        // clicked too.
        EXPECT_EQ(clicks(), 0) << "setting the switches at start is silent";
        // Falling back to the default must not write it: the key is still absent after the screen
        // has read it.
        EXPECT_FALSE(engine::Preferences::store().hasKey(PersistentStorage::kSound));
    }
}

TEST_F(SettingsTest, AnUnknownStoredLanguageShowsTheFirstLabel) {
    // A language outside the list counts as the first entry. The cycling test relies on the same
    // rule, where next from here gives French.
    PersistentStorage::SetLanguage("Klingon");
    openSettings();
    EXPECT_EQ(settings().languageValue->text, "English");
}

TEST_F(SettingsTest, TheControlsFadeInOverTwentyFiveFrames) {
    openSettings();
    auto* group = settings().settingsControls->getComponent<engine::OpacityGroup>();
    ASSERT_NE(group, nullptr);
    // Opening may already have run part of the fade, so the start is checked against a bound and
    // not against zero.
    EXPECT_LT(group->alpha(), 0.2f);
    frames(25);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(SettingsTest, TheFontSizeMovesOneStepAPressBetween27And36) {
    // One press moves one point and the limits hold: from 30, six presses reach 36 and a seventh
    // stays there, while three presses down reach 27. The row from 31 to 30 shows a step down that
    // ends away from a limit.
    const struct {
        int stored;
        const char* button;
        int presses;
        int reached;
    } cases[] = {{30, "FontLarger", 6, 36},  {30, "FontLarger", 7, 36},
                 {36, "FontLarger", 1, 36},  {30, "FontSmaller", 3, 27},
                 {27, "FontSmaller", 1, 27}, {31, "FontSmaller", 1, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " x" + std::to_string(c.presses) + " from " +
                     std::to_string(c.stored));
        // Stored before opening, because the screen reads its starting size then.
        PersistentStorage::setFontSizeOption(c.stored);
        openSettings();
        const int before = clicks();
        for (int i = 0; i < c.presses; ++i)
            press(c.button);
        EXPECT_EQ(clicks(), before + c.presses) << "every press clicks, also at a limit";
        // The label, the store and the sample text must agree after the last press. The sample is
        // sized in the engine's units, so the expected points pass through the font helper's
        // conversion first.
        EXPECT_EQ(settings().fontSize->text, std::to_string(c.reached));
        EXPECT_EQ(PersistentStorage::getFontSizeOption(), c.reached);
        EXPECT_FLOAT_EQ(settings().fontSample->style.size,
                        localisation::FontHelper::unitsForPoints(c.reached));
    }
}

TEST_F(SettingsTest, TheFontStyleControlStoresTheStyleReadAtStart) {
    // The control does not switch styles, it writes back the one in use: with nothing stored a
    // press writes "normal", and "gothic" stays "gothic".
    const struct {
        const char* stored;  // null: nothing stored
        const char* after;
    } cases[] = {{nullptr, "normal"}, {"gothic", "gothic"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "nothing");
        // Clears what an earlier case left, so that the null row really starts without a stored
        // style.
        engine::Preferences::store().deleteKey(PersistentStorage::kFontStyle);
        if (c.stored) PersistentStorage::setFontStyle(c.stored);
        // A page other than 0, so that the return to the first page after the press can be seen.
        PersistentStorage::setActivePage(3);
        openSettings();
        const int before = clicks();
        press("FontStyle");
        EXPECT_EQ(clicks(), before + 1);
        EXPECT_EQ(PersistentStorage::getFontStyle(), c.after);
        EXPECT_TRUE(engine::Preferences::store().hasKey(PersistentStorage::kFontStyle));
        EXPECT_EQ(PersistentStorage::getActivePage(), 0);
    }
}

TEST_F(SettingsTest, TheLanguageCyclesStoresReloadsAndRebuildsTheScreen) {
    // The order is English, French, Bulgarian and it wraps both ways: next from Bulgarian gives
    // English, previous from English gives Bulgarian.
    const struct {
        const char* stored;
        const char* button;
        const char* language;
        const char* label;
        const char* music;
    } cases[] = {
        {"English", "LanguageNext", "French", "Fran\u00e7ais", "Musique"},
        {"French", "LanguageNext", "Bulgarian",
         "\u0411\u044a\u043b\u0433\u0430\u0440\u0441\u043a\u0438",
         "\u041c\u0443\u0437\u0438\u043a\u0430"},
        {"Bulgarian", "LanguageNext", "English", "English", "Music"},
        {"English", "LanguagePrevious", "Bulgarian",
         "\u0411\u044a\u043b\u0433\u0430\u0440\u0441\u043a\u0438",
         "\u041c\u0443\u0437\u0438\u043a\u0430"},
        {"French", "LanguagePrevious", "English", "English", "Music"},
        {"Klingon", "LanguageNext", "French", "Fran\u00e7ais", "Musique"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + c.button);
        PersistentStorage::SetLanguage(c.stored);
        openSettings();
        // A marker that a rebuilt screen overwrites. If the old screen were simply left in place,
        // the label would still read "stale".
        settings().txt_Music->setText("stale");
        const int clicked = clicks();
        press(c.button);
        EXPECT_EQ(clicks(), clicked + 1);
        EXPECT_EQ(PersistentStorage::GetLanguage(), c.language);
        EXPECT_EQ(engine.currentSceneName(), screens::kSettings);
        // The choice is already stored at this point; one more frame lets the reloaded texts and
        // the new screen come up before they are checked.
        frames(1);
        EXPECT_EQ(localisation::LanguageManager::text("music"), c.music) << "the holder reloaded";
        EXPECT_EQ(settings().txt_Music->text, c.music) << "the screen is built again";
        EXPECT_EQ(settings().languageValue->text, c.label);
    }
}

TEST_F(SettingsTest, ALanguageChangeSwitchesTheGamebookOnlyWhenItsHolderExists) {
    openSettings();
    // The settings scene brings no gamebook holder of its own, which is what makes the first half
    // of this test meaningful.
    ASSERT_EQ(content::GamebookRepositoryObject::Instance(), nullptr);
    press("LanguageNext");
    frames(1);
    EXPECT_EQ(content::GamebookRepositoryObject::Instance(), nullptr) << "no holder is made here";

    // Entering this scene creates the holder, after French was stored, so it must open the French
    // story at once.
    go("Story");
    auto* holder = content::GamebookRepositoryObject::Instance();
    ASSERT_TRUE(holder && holder->repository);
    // The result is read through directly, so a missing number, not a null pointer, marks a title
    // that the loaded story does not have.
    EXPECT_TRUE(holder->repository->FindEpisode("l'\u00e9veilleur")->number.has_value())
        << "a later holder opens the story of the stored language";
    go(screens::kSettings);
    press("LanguageNext");  // French to Bulgarian
    frames(1);
    // The holder outlives the scene change and the language change. Only its story is replaced:
    // the Bulgarian title now has a number and the French one has lost it.
    EXPECT_EQ(content::GamebookRepositoryObject::Instance(), holder);
    EXPECT_TRUE(holder->repository
                    ->FindEpisode("\u041f\u0440\u043e\u0431\u0443\u0436\u0434\u0430\u043d\u0435")
                    ->number.has_value());
    EXPECT_FALSE(holder->repository->FindEpisode("l'\u00e9veilleur")->number.has_value());
}

TEST_F(SettingsTest, SwitchesMuteTheSourcesStoreTheOptionAndClickOnlyWhenTurnedOn) {
    openSettings();
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // Each switch is tied to one audio source and one stored key. Nothing is stored at the start,
    // so both begin on, and the loop turns each off and then on again.
    const struct {
        const char* toggle;
        engine::AudioSource* source;
        const char* key;
    } switches[] = {{"MusicToggle", sound->musicSource, PersistentStorage::kMusic},
                    {"SoundToggle", sound->efxSource, PersistentStorage::kSound}};
    for (const auto& s : switches) {
        SCOPED_TRACE(s.toggle);
        int before = clicks();
        press(s.toggle);
        EXPECT_EQ(clicks(), before) << "turning off is silent";
        EXPECT_TRUE(s.source->mute());
        // The fallback of -1 keeps a missing key apart from a stored 0, so the option must really
        // have been written.
        EXPECT_EQ(engine::Preferences::store().getInt(s.key).value_or(-1), 0);
        before = clicks();
        press(s.toggle);
        EXPECT_EQ(clicks(), before + 1);
        EXPECT_FALSE(s.source->mute());
        EXPECT_EQ(engine::Preferences::store().getInt(s.key).value_or(-1), 1);
    }
    // Both switches are on again here, so the remaining effect sources must be audible as well.
    for (auto* effect : {sound->efxPageSource, sound->efxPopSource, sound->diceSource})
        EXPECT_FALSE(effect->mute());
    EXPECT_TRUE(sound->musicSource->isPlaying());
    // A count of one shows that muting did not stop the track and start it anew.
    EXPECT_EQ(audio->playCount("Audio/music_loop"), 1) << "the music goes on where it was";
}

TEST_F(SettingsTest, TheResetAsksInEnglishWithButtonsInTheLanguageAndOnlyTheConfirmWipes) {
    PersistentStorage::SetLanguage("French");
    // The font size and the language must survive the reset, while the strength and the visited
    // episode below must be wiped. Each gets a value that makes the difference visible.
    PersistentStorage::setFontSizeOption(33);
    PersistentStorageWrapper::setStrength(5);
    PersistentStorage::setEpisodeVisited("3");
    openSettings();

    press("ResetButton");
    engine::GameObject* dialog = engine.find(reading::ModalHelper::kConfirmPanel);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parent(), &settings().gameObject());
    // Both lambdas hold this one dialog, so they are used only before the back key closes it.
    auto text = [dialog](const char* part) {
        return dialog->findChild(std::string("Frame/") + part)->getComponent<engine::Text>()->text;
    };
    // With French stored, the title and the question are still expected in English; only the two
    // button labels follow the language.
    EXPECT_EQ(text("Modal_Title"), "Warning!");
    EXPECT_EQ(text("Modal_Content"),
              "You will lose all game data including your character sheet and gamebook progress. "
              "Do you really want to proceed?");
    auto button = [dialog](const char* part) {
        return dialog->findChild(std::string("Frame/") + part);
    };
    EXPECT_EQ(button("Modal_Button/Text")->getComponent<engine::Text>()->text,
              "R\u00e9initialiser");
    EXPECT_EQ(button("Modal_Button_Cancel/Text")->getComponent<engine::Text>()->text, "Annuler");
    EXPECT_EQ(button("Modal_Button")->getComponent<engine::Image>()->sprite->resourcePath(),
              "Sprites/UI/button_danger")
        << "wiping the game is drawn in blood";

    back();
    EXPECT_EQ(engine.find(reading::ModalHelper::kConfirmPanel), nullptr)
        << "the back key closes the dialog as its cancel";
    EXPECT_EQ(engine.currentSceneName(), screens::kSettings);
    // Both ways of declining, the back key here and the cancel button below, must leave the
    // character untouched.
    EXPECT_EQ(PersistentStorageWrapper::getStrength(), 5);

    press("ResetButton");
    press("Modal_Button_Cancel");
    EXPECT_EQ(engine.find(reading::ModalHelper::kConfirmPanel), nullptr);
    EXPECT_EQ(engine.currentSceneName(), screens::kSettings);
    EXPECT_EQ(PersistentStorageWrapper::getStrength(), 5);
    EXPECT_TRUE(PersistentStorage::IsEpisodeVisited("3"));

    press("ResetButton");
    press("Modal_Button");
    // Confirming also leaves the settings for the menu, so from here on the checks go to the store
    // and no longer to the screen.
    EXPECT_EQ(engine.currentSceneName(), screens::kMenu);
    EXPECT_TRUE(log.contains("storage cleared successfully!"));
    EXPECT_FALSE(engine::Preferences::store().hasKey(PersistentStorageWrapper::kStrength));
    EXPECT_FALSE(PersistentStorage::IsEpisodeVisited("3"));
    EXPECT_EQ(PersistentStorage::getFontSizeOption(), 33);
    EXPECT_EQ(PersistentStorage::GetLanguage(), "French");
}

TEST_F(SettingsTest, TheRatePromptShowsOnTheButtonAndATapOrTheBackKeyHidesIt) {
    openSettings();
    press("RateUsButton");
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(settings().txt_RateUsBtn->text,
              localisation::LanguageManager::text("rate_us_button"));
    int before = clicks();
    press("RateUsButton");
    EXPECT_TRUE(promptShown()) << "a second press leaves it shown";
    EXPECT_EQ(clicks(), before + 1);

    before = clicks();
    tapAt({540, 300});  // nothing there but the screen
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(clicks(), before) << "the screen's tap does not click";

    press("RateUsButton");
    back();
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(engine.currentSceneName(), screens::kSettings) << "the key only hid the prompt";
    // With the prompt gone, the same key now leaves the screen. The first press was used up by the
    // prompt.
    back();
    EXPECT_EQ(engine.currentSceneName(), screens::kMenu);
}

TEST_F(SettingsTest, AQuickTapOpensTheCreditsAndTheyStay) {
    openSettings();
    // The tap is sent to a position, so the layout has to be settled before the button's centre is
    // read.
    engine.forceLayout();
    const auto at = engine.find("CreditsButton")->rect().world.centre();
    engine.input().pointerDown(at);  // press and release within one frame, as a touchpad taps
    engine.input().pointerUp(at);
    engine.step();
    // A press anywhere hides shown credits, so the tap that opens them must not also count as the
    // one that closes them. The extra frames would reveal that.
    frames(2);
    EXPECT_TRUE(settings().credits->activeSelf());
    EXPECT_TRUE(settings().crawling);
}

TEST_F(SettingsTest, TheCreditsRiseAtTheirSpeedStopAboveTheLineAndAPressHidesThem) {
    openSettings();
    // Holding the reference is fine here, since the whole test stays on one settings screen.
    auto& s = settings();
    ASSERT_NE(s.creditsTransform, nullptr);
    const float start = s.startPosition.y;
    EXPECT_FLOAT_EQ(s.creditsWorldY(), start);

    press("CreditsButton");
    EXPECT_TRUE(s.credits->activeSelf());
    EXPECT_TRUE(s.crawling);
    const float shown = s.creditsWorldY();
    // Sixty frames make one second. At 100 units a second a frame moves about 1.67 units, so the
    // tolerance of 0.5 would notice a single frame too many or too few.
    frames(60);
    EXPECT_NEAR(s.creditsWorldY() - shown, s.speed, 0.5f) << "100 units in one second";

    // Distance divided by speed gives seconds, and times 60 gives frames: 1000 units at 100 a
    // second would take 600. The two extra frames cover the fraction lost in the cast and the step
    // past the line.
    frames(static_cast<int>((SettingsController::kCreditsEndLine - start) / s.speed * 60) + 2);
    EXPECT_FALSE(s.crawling);
    EXPECT_TRUE(s.haveCreditsEnded);
    const float rested = s.creditsWorldY();
    // The crawl ends on the first position beyond the line and is not pulled back onto it, hence
    // greater and not equal.
    EXPECT_GT(rested, SettingsController::kCreditsEndLine);
    frames(30);
    EXPECT_FLOAT_EQ(s.creditsWorldY(), rested) << "the ended crawl rests";

    // A press anywhere hides them and puts the text back.
    const int before = clicks();
    tapAt({540, 300});
    EXPECT_FALSE(s.credits->activeSelf());
    EXPECT_FLOAT_EQ(s.creditsWorldY(), start);
    EXPECT_EQ(clicks(), before);
    EXPECT_EQ(engine.currentSceneName(), screens::kSettings);

    press("CreditsButton");
    EXPECT_TRUE(s.crawling);
    EXPECT_FALSE(s.haveCreditsEnded);
    // Less than one second of travel from the start, so the second showing began at the beginning
    // and not where the first one rested.
    EXPECT_LT(s.creditsWorldY(), start + s.speed);

    // Closed mid-crawl, the text goes back to its start and waits there for the next showing.
    frames(30);
    tapAt({540, 300});
    EXPECT_FALSE(s.credits->activeSelf());
    EXPECT_FALSE(s.crawling);
    EXPECT_FALSE(s.haveCreditsEnded);
    // A crawl still running while hidden would have risen 50 units in these 30 frames.
    frames(30);
    EXPECT_FLOAT_EQ(s.creditsWorldY(), start);
    press("CreditsButton");
    EXPECT_TRUE(s.crawling);
    EXPECT_LT(s.creditsWorldY(), start + s.speed);
}

TEST_F(SettingsTest, BackGoesToTheMenuWithAClick) {
    openSettings();
    // Counted before leaving, since the click is expected from the same press that changes the
    // scene.
    const int before = clicks();
    press("BackButton");
    EXPECT_EQ(engine.currentSceneName(), screens::kMenu);
    EXPECT_EQ(clicks(), before + 1);
}

}  // namespace
}  // namespace gloam::shell
