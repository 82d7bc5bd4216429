/*
 * Runs the program from its first screen through the splash to the menu, then works the menu's
 * buttons, dialogs and back key over the shipped assets. SetUp() installs silent audio and a
 * headless platform that record what they are asked, and the tests step the engine by frames and
 * find objects by name. The static MenuController::isMenuActive outlives a scene and decides
 * whether the menu plays its start sequence, so the fixture clears it and some tests set it by
 * hand to act as a fresh or a running program. openMenu() is the usual way to a menu that takes
 * taps.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/screens.hpp"
#include "engine/audio.hpp"
#include "engine/platform.hpp"
#include "engine/resources.hpp"
#include "engine/sprite.hpp"
#include "engine_fixture.hpp"
#include "screens/menu/menu_controller.hpp"
#include "screens/menu/menu_layout.hpp"
#include "screens/splash/splash_screen_controller.hpp"
#include "story/persistent_storage.hpp"
#include "ui/android_back_button_handler.hpp"
#include "ui/game_manager.hpp"
#include "ui/holders_layout.hpp"
#include "ui/rate_prompt.hpp"

namespace gloam::shell {
namespace {

using character::PersistentStorage;

// The game's start-up screens and menu over the shipped assets. The story's own screens are
// stand-ins that carry the holders, so that only the shell is under test.
class MenuTest : public test::EngineTest {
  protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        engine::Resources::setRoot(test::sourceAssetsFolder());
        // Sprites cached by an earlier test may come from another root, so the cache is emptied
        // once the root is set.
        engine::Sprite::clearCache();
        // Audio and Platform take ownership of these two objects. The fixture keeps plain pointers
        // for its checks, and they are good until TearDown() installs replacements.
        audio = new engine::SilentAudio();
        engine::Audio::install(std::unique_ptr<engine::AudioBackend>(audio));
        platform = new engine::HeadlessPlatform();
        engine::Platform::install(std::unique_ptr<engine::PlatformServices>(platform));
        // Statics last as long as the process, so a value left by one test would let the next skip
        // the start sequence.
        MenuController::isMenuActive = false;
        MenuController::isResumeBtnActive = false;
        registerGameScreens(engine.screens());
        for (const char* name : {screens::kBook, screens::kHelp, screens::kCreation,
                                 screens::kSheet, screens::kGallery})
            engine.screens().add(name, [](engine::Scene& s) { addLongLivedHolders(s); });
        engine.screens().add(screens::kSettings, [](engine::Scene& s) {
            addLongLivedHolders(s);
            auto& canvas = s.create("Canvas");
            canvas.rect().stretch();
            reading::addRatePrompt(canvas);
        });
    }
    void TearDown() override {
        // The engine goes down while both backends are still installed, so objects that end with
        // it can still reach them. From the next line on the audio pointer is no longer valid.
        engine.shutdown();
        engine::Audio::install(nullptr);
        engine::Platform::install(std::make_unique<engine::HeadlessPlatform>());
        MenuController::isMenuActive = false;
        test::EngineTest::TearDown();
    }

    // Fails at once on an unknown screen. The two frames let the new scene become current and its
    // objects start before a test looks for them.
    void go(const std::string& screen) {
        ASSERT_TRUE(engine.loadScene(screen));
        frames(2);
        ASSERT_EQ(engine.currentSceneName(), screen);
    }
    void back() {
        engine.input().backKey();
        frames(2);
    }
    // Not shown means not returned by engine.find(), so a misspelt name counts as hidden too.
    // Checks for absence are best paired with one that finds the same name.
    bool shown(const std::string& name) { return engine.find(name) != nullptr; }
    // The placeholder text turns a missing object, image or sprite into a readable mismatch
    // instead of a null access.
    std::string buttonPicture(const std::string& name) {
        auto* object = engine.find(name);
        auto* image = object ? object->getComponent<engine::Image>() : nullptr;
        return image && image->sprite ? image->sprite->resourcePath() : std::string("<none>");
    }
    // Takes the first text on the object or below it, so the name of a button gives its caption.
    std::string text(const std::string& name) {
        auto* object = engine.find(name);
        auto* t = object ? object->getComponentInChildren<engine::Text>() : nullptr;
        return t ? t->text : std::string("<not shown>");
    }
    // Null on a screen whose Canvas has no menu controller, and also where there is no Canvas.
    MenuController* menu() {
        auto* canvas = engine.find("Canvas");
        return canvas ? canvas->getComponent<MenuController>() : nullptr;
    }
    engine::Slider* slider() {
        auto* c = menu();
        return c && c->slider ? c->slider->getComponent<engine::Slider>() : nullptr;
    }
    // Steps until the tips slider has run down (it takes at most 50 steps of 0.2 s).
    void runSliderDown() {
        // The value falls to zero while the label climbs to 100%. At 60 steps a second the limit
        // is 12 seconds, above the 10 seconds that 50 steps of 0.2 s can take, so a stuck slider
        // fails the check below instead of hanging the run.
        for (int i = 0; i < 60 * 12 && slider()->value() > 0; ++i)
            engine.step();
        ASSERT_EQ(slider()->value(), 0.0f);
        // The prompt follows after the routine's last wait.
        frames(13);
    }
    // The menu with a language, tapped through its start sequence.
    void openMenu() {
        // The language has to be stored first: without one the menu shows the language window and
        // ignores the tap below.
        PersistentStorage::SetLanguage("English");
        go(screens::kMenu);
        runSliderDown();
        // The tap counts only after the slider has run down, and the 30 frames after it let the
        // buttons fade in fully.
        tapAt({540, 300});
        frames(30);
        ASSERT_TRUE(MenuController::isMenuActive);
    }
    // Compares whole lines, so a longer message that merely begins with the same words is not
    // counted.
    int backPresses() const {
        int n = 0;
        for (const auto& line : log.lines())
            n += line.text == "Back Pressed";
        return n;
    }

    engine::SilentAudio* audio = nullptr;
    engine::HeadlessPlatform* platform = nullptr;
};

// Steps one frame at a time because the order matters: the first screen, the splash, its running
// logo, then the menu loaded in the background but held back.
TEST_F(MenuTest, StartUpRunsFromTheFirstScreenThroughTheSplashToTheMenu) {
    PersistentStorage::SetLanguage("English");
    ASSERT_TRUE(engine.loadScene(screens::kFirst));
    engine.step();
    EXPECT_EQ(engine.currentSceneName(), screens::kFirst);
    engine.step();
    EXPECT_EQ(engine.currentSceneName(), screens::kSplash)
        << "without a platform splash the first frame opens the splash";
    engine.step();
    auto* splash = engine.find("Canvas")->getComponent<SplashScreenController>();
    ASSERT_TRUE(splash && splash->logoAnimation);
    EXPECT_TRUE(splash->logoAnimation->isPlaying(SplashScreenController::kAnimation));
    ASSERT_TRUE(splash->menuLoad());
    engine.step();
    EXPECT_TRUE(splash->menuLoad()->isLoaded()) << "the menu is built behind the splash";
    EXPECT_EQ(engine.currentSceneName(), screens::kSplash);
    // With activation off, a finished load stays behind the splash; otherwise the menu would cut
    // the logo short.
    EXPECT_FALSE(splash->menuLoad()->allowActivation);
    // The logo's clip takes 2.5 s; the menu, built at once, waits for it.
    while (engine.time() < 2.4)
        engine.step();
    EXPECT_EQ(engine.currentSceneName(), screens::kSplash);
    // The limits 2.4 and 2.7 enclose the 2.5 second clip and leave room for the few frames that
    // pass before it starts.
    while (engine.time() < 2.7)
        engine.step();
    EXPECT_EQ(engine.currentSceneName(), screens::kMenu);
    ASSERT_NE(AndroidBackButtonHandler::Instance(), nullptr);
    EXPECT_TRUE(platform->keepScreenAwake()) << "the menu keeps the display on";
}

// A tap anywhere or any key passes the logo; the menu comes in the frame after.
TEST_F(MenuTest, ATapOrAKeyPassesTheSplash) {
    const struct {
        const char* what;
        std::function<void(engine::Engine&)> act;
    } cases[] = {
        {"a tap",
         [](engine::Engine& e) {
             e.input().pointerDown({540, 960});
         }},
        {"enter", [](engine::Engine& e) { e.input().key({"enter"}); }},
        {"a letter", [](engine::Engine& e) { e.input().key({"x"}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PersistentStorage::SetLanguage("English");
        go(screens::kSplash);
        // Ten frames are far less than the logo's 2.5 seconds, so a menu that appears within the
        // next three can only be due to the input.
        frames(10);
        ASSERT_EQ(engine.currentSceneName(), screens::kSplash);
        c.act(engine);
        frames(3);
        EXPECT_EQ(engine.currentSceneName(), screens::kMenu);
        // Releases the pointer that the tap case left down, so that the press does not carry over
        // into the next case.
        engine.input().pointerUp({540, 960});
        frames(1);
    }
}

TEST_F(MenuTest, TheMenuComesAsSoonAsBothTheLoadAndTheLogoAreDone) {
    PersistentStorage::SetLanguage("English");
    go(screens::kSplash);
    auto* splash = engine.find("Canvas")->getComponent<SplashScreenController>();
    ASSERT_TRUE(splash && splash->menuLoad());
    // The load had the frames of go() to finish, so stopping the clip takes away the last thing
    // the splash waits for, and a single step must be enough.
    splash->logoAnimation->stop();
    engine.step();
    EXPECT_EQ(engine.currentSceneName(), screens::kMenu);
}

TEST_F(MenuTest, FirstStartAsksForTheLanguageAndRebuildsTheMenuInIt) {
    // No language is stored here, unlike in the other tests, which is what brings up the language
    // window.
    go(screens::kMenu);
    EXPECT_TRUE(shown("LanguageWindow"));
    EXPECT_FALSE(shown("MainContent"));
    for (const char* name : {"English", "French", "Bulgarian"})
        EXPECT_TRUE(shown(name)) << name;
    // This is the point that starts the menu in openMenu(). Here it must have no effect, and the
    // back key must open no dialog, as there are no words yet to fill it.
    tapAt({540, 300});
    frames(2);
    EXPECT_FALSE(MenuController::isMenuActive) << "without a language the menu does nothing";
    back();
    EXPECT_EQ(engine.find("Modal_Panel_2"), nullptr) << "no wordless quit dialog";

    // The choice is stored and the menu screen loaded again under the same name, so the change
    // shows in the logo, the labels and the start sequence.
    tap("French");
    frames(2);
    EXPECT_EQ(PersistentStorage::GetLanguage(), "French");
    EXPECT_TRUE(log.contains("I am in"));
    EXPECT_EQ(engine.currentSceneName(), screens::kMenu);
    EXPECT_FALSE(shown("LanguageWindow"));
    EXPECT_TRUE(shown("MainContent"));
    EXPECT_EQ(menu()->logo->sprite->resourcePath(), "Sprites/logo_French");
    EXPECT_EQ(text("TipLabel"), "Astuce\u00a0:");
    EXPECT_TRUE(shown("Slider")) << "the start sequence runs in the new language";
    EXPECT_FALSE(shown("Menu"));
    // The buttons are still hidden during the start sequence, so text() would not find them. The
    // argument true includes inactive objects in the search.
    auto* caption = menu()->btnNew->getComponentInChildren<engine::Text>(true);
    EXPECT_EQ(caption->text, "Nouvelle partie");
    EXPECT_EQ(caption->style.font, "Fonts/KellySlab-Regular") << "French buttons take their face";
}

TEST_F(MenuTest, TheStartSequenceRunsOncePerRun) {
    PersistentStorage::SetLanguage("English");
    go(screens::kMenu);
    EXPECT_FALSE(shown("Menu"));
    EXPECT_EQ(text("TxtStart"),
              "Not every door should be opened. Watch your Psych as closely as your HP.");
    EXPECT_EQ(text("TipLabel"), "Tip:");

    // An early press must not be saved up either: the menu stays closed although the slider goes
    // on running.
    tapAt({540, 300});
    EXPECT_GT(slider()->value(), 0.0f);
    EXPECT_FALSE(MenuController::isMenuActive) << "a press before the slider ran down is ignored";
    EXPECT_FALSE(shown("Menu"));

    // Every percentage is a whole number, 1 to 8 points above the last once rounded (the slider
    // moves 2 to 7); "100%" comes only at the end.
    std::vector<std::string> seen{text("SliderText")};
    // Keeps each label once, when it changes, beginning with the one already on display.
    while (slider()->value() > 0) {
        engine.step();
        if (text("SliderText") != seen.back()) seen.push_back(text("SliderText"));
    }
    // Starting at 0 holds the first label to the same range of 1 to 8 as the later steps. The last
    // entry is left out of the limits, since it has a check of its own for 100%.
    long last = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        ASSERT_EQ(seen[i].back(), '%') << seen[i];
        // The first character that is not a digit must be the last one. "12%" gives 2, which is 3
        // - 1, and passes; "12.5%" also gives 2 but has its last index at 4, and fails.
        ASSERT_EQ(seen[i].find_first_not_of("0123456789"), seen[i].size() - 1) << seen[i];
        const long value = std::strtol(seen[i].c_str(), nullptr, 10);
        if (i + 1 < seen.size()) {
            EXPECT_GE(value - last, 1) << seen[i];
            EXPECT_LE(value - last, 8) << seen[i];
            EXPECT_LT(value, 100) << seen[i];
        }
        last = value;
    }
    EXPECT_EQ(seen.back(), "100%");
    frames(13);
    EXPECT_EQ(text("TxtStart"), "Tap to begin");
    EXPECT_TRUE(menu()->txtStart->getComponent<engine::Animation>()->isPlaying(
        MenuController::kPromptAnimation));
    EXPECT_FALSE(shown("TipLabel"));

    // Pressed without a release so that the frames in between can be looked at: the flag is set in
    // the first one and the buttons appear in the second.
    engine.input().pointerDown({540, 300});
    engine.step();
    EXPECT_TRUE(MenuController::isMenuActive);
    EXPECT_FALSE(shown("TxtStart"));
    EXPECT_FALSE(shown("Slider"));
    engine.step();
    EXPECT_TRUE(shown("Menu")) << "the menu shows from the next frame on";
    auto* group = menu()->menu->getComponent<engine::OpacityGroup>();
    EXPECT_LT(group->alpha(), 0.1f) << "the buttons fade in";
    // The buttons come up while the finger is still down, and the press that opened the menu must
    // not select one of them.
    EXPECT_FALSE(engine.selected()) << "the press took no button";
    engine.input().pointerUp({540, 300});
    frames(30);
    EXPECT_EQ(group->alpha(), 1.0f);

    // The flag stays set while the help screen is open, so the menu that is built on return goes
    // straight to its buttons.
    go(screens::kHelp);
    go(screens::kMenu);
    EXPECT_FALSE(shown("Slider")) << "a later visit in the run skips the start sequence";
    EXPECT_FALSE(shown("TxtStart"));
    EXPECT_FALSE(shown("TipLabel"));
    EXPECT_TRUE(shown("Menu"));
    EXPECT_EQ(text("NewGame"), "New Game");
    EXPECT_EQ(text("Gallery"), "Gallery");
}

// There are four tips and six starts, so the fifth start is back at the first tip. The position in
// the round is stored, so it lives on when the flag is cleared to act as a new start.
TEST_F(MenuTest, EachStartShowsTheNextTipInTurnAndANewGameKeepsTheRound) {
    PersistentStorage::SetLanguage("English");
    const char* expected[] = {
        "Not every door should be opened. Watch your Psych as closely as your HP.",
        "Count your bullets before you count on them.",
        "Write down every codeword: the town remembers what you forget.",
        "When a choice feels safe, read it twice.",
        "Not every door should be opened. Watch your Psych as closely as your HP.",
        "Count your bullets before you count on them."};
    for (std::size_t start = 0; start < std::size(expected); ++start) {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        MenuController::isMenuActive = false;  // a new start of the program
        go(screens::kMenu);
        EXPECT_EQ(text("TxtStart"), expected[start]);
        runSliderDown();
        tapAt({540, 300});
        frames(30);
        // Leaving and coming back without clearing the flag is a second visit in the same start;
        // it must neither show a tip nor use one up, or the next pass would find the wrong text.
        go(screens::kHelp);
        go(screens::kMenu);
        EXPECT_FALSE(shown("TxtStart")) << "a later visit in the same start shows no tip";
        // After the third start the game is reset. The fourth pass still expects the fourth tip,
        // which proves that the reset leaves the position alone.
        if (start == 2) PersistentStorage::ResetGameState();
    }
    // 99 is far beyond the four tips, and such a value must fall back to the first one instead of
    // being used as an index.
    PersistentStorage::setNextTip(99);
    MenuController::isMenuActive = false;
    go(screens::kMenu);
    EXPECT_EQ(text("TxtStart"), expected[0]) << "a stored tip out of range starts the round again";
}

TEST_F(MenuTest, ResumeIsOfferedOnlyWhenAGameScreenWasLeft) {
    const struct {
        const char* stored;  // null: nothing stored
        bool offered;
    } cases[] = {{nullptr, false},
                 {"GameMenu", false},
                 {"GameBook", true},
                 {"GameCreation", true},
                 {"GameSheet", true}};
    openMenu();
    for (const auto& c : cases) {
        // Clears the screen name stored by the row before, so that each row decides the button by
        // itself.
        PersistentStorage::ResetGameState();
        if (c.stored) PersistentStorage::setLastActiveScene(c.stored);
        // The menu is left and opened again because the offer is made when the screen is built; a
        // change in the store does not touch a menu already on display.
        go(screens::kHelp);
        go(screens::kMenu);
        EXPECT_EQ(shown("Resume"), c.offered) << (c.stored ? c.stored : "nothing stored");
        EXPECT_EQ(MenuController::isResumeBtnActive, c.offered);
    }
    // The last row's GameSheet is still stored, so the button must lead to the sheet.
    tap("Resume");
    frames(1);
    EXPECT_EQ(engine.currentSceneName(), screens::kSheet);
}

TEST_F(MenuTest, ButtonsOpenTheirScreensAndAMissingScreenKeepsTheMenu) {
    openMenu();
    // Only the menu, help and settings exist: the gallery's button meets a missing screen.
    engine.screens() = engine::ScreenRegistry();
    // The menu on display keeps running after the registry is replaced; the shorter list matters
    // from the next load on. The menu itself is registered again because the loop returns to it.
    engine.screens().add(screens::kMenu, buildMenuScreen);
    for (const char* other : {screens::kHelp, screens::kSettings})
        engine.screens().add(other, [](engine::Scene& s) { addLongLivedHolders(s); });
    const struct {
        const char* button;
        const char* screen;
    } cases[] = {
        {"Help", screens::kHelp}, {"Settings", screens::kSettings}, {"Gallery", screens::kMenu}};
    for (const auto& c : cases) {
        const int clicks = audio->playCount("Audio/button_click");
        // Emptied for each row, so that a message about a missing screen must come from this very
        // tap.
        log.clear();
        tap(c.button);
        frames(1);
        EXPECT_EQ(engine.currentSceneName(), c.screen) << c.button;
        EXPECT_EQ(audio->playCount("Audio/button_click"), clicks + 1) << c.button;
        if (engine.currentSceneName() == screens::kMenu)
            EXPECT_TRUE(log.contains("there is no screen named")) << c.button;
        else
            go(screens::kMenu);
    }
}

// Having visited Awakening alone is not enough to bring up the warning, since nothing worth
// keeping is lost before section 1. The mark set here must be gone afterwards, which shows that
// the direct way resets the game as well.
TEST_F(MenuTest, NewGameStartsAtOnceBeforeSectionOneWasReached) {
    openMenu();
    PersistentStorage::setEpisodeVisited("Awakening");
    tap("NewGame");
    frames(1);
    EXPECT_EQ(engine.currentSceneName(), screens::kBook);
    EXPECT_EQ(PersistentStorage::getActiveEpisode(), "Awakening");
    EXPECT_FALSE(PersistentStorage::IsEpisodeVisited("Awakening"));
}

TEST_F(MenuTest, NewGameAfterSectionOneAsksFirstAndCancellingKeepsEverything) {
    openMenu();
    // Visiting section 1 is what makes the button ask. The active section and the knife are there
    // so that a reset, or the lack of one, can be seen.
    PersistentStorage::setEpisodeVisited("1");
    PersistentStorage::setActiveEpisode("42");
    character::PersistentStorageWrapper::AddItem("knife");
    tap("NewGame");
    auto* dialog = engine.find("Canvas/Modal_Panel_2");
    ASSERT_NE(dialog, nullptr) << "the warning sits in the menu's own object";
    EXPECT_EQ(text("Modal_Title"), "Warning");
    EXPECT_EQ(audio->playCount("Audio/dialog_pop"), 1);
    tap("NewGame");  // covered by the dialog's veil: nothing reaches the button
    EXPECT_EQ(engine.findAll("Modal_Panel_2").size(), 1u);

    // Cancelling must leave all three values as they were stored; the same three are checked again
    // after the confirmation, when they must have been reset.
    tap("Modal_Button_Cancel");
    frames(1);
    EXPECT_FALSE(shown("Modal_Panel_2"));
    EXPECT_EQ(engine.currentSceneName(), screens::kMenu);
    EXPECT_TRUE(PersistentStorage::IsEpisodeVisited("1"));
    EXPECT_EQ(PersistentStorage::getActiveEpisode(), "42");
    EXPECT_EQ(character::PersistentStorageWrapper::GetItems(), "knife");

    tap("NewGame");
    tap("Modal_Button");
    frames(1);
    EXPECT_EQ(engine.currentSceneName(), screens::kBook);
    EXPECT_FALSE(PersistentStorage::IsEpisodeVisited("1"));
    EXPECT_EQ(PersistentStorage::getActiveEpisode(), "Awakening");
    EXPECT_EQ(character::PersistentStorageWrapper::GetItems(), "");
}

TEST_F(MenuTest, BackKeyLeavesTheGameScreens) {
    const struct {
        const char* screen;
        const char* after;
    } cases[] = {{screens::kBook, screens::kMenu},
                 {screens::kHelp, screens::kMenu},
                 {screens::kCreation, screens::kMenu},
                 {screens::kSheet, screens::kBook},
                 {screens::kGallery, screens::kGallery}};
    PersistentStorage::SetLanguage("English");
    for (const auto& c : cases) {
        go(c.screen);
        // The log grows over all rows, so each row compares with the count just before its own
        // press.
        const int before = backPresses();
        back();
        EXPECT_EQ(engine.currentSceneName(), c.after) << c.screen;
        EXPECT_EQ(backPresses(), before + 1) << "each press is handled once";
    }
}

TEST_F(MenuTest, BackKeyOnTheSettingsHidesTheRatePromptFirst) {
    PersistentStorage::SetLanguage("English");
    go(screens::kSettings);
    engine.find("Canvas")->findChild(reading::RatePrompt::kObjectName)->setActive(true);
    back();
    EXPECT_EQ(engine.currentSceneName(), screens::kSettings);
    EXPECT_FALSE(shown(reading::RatePrompt::kObjectName));
    back();
    EXPECT_EQ(engine.currentSceneName(), screens::kMenu);
}

TEST_F(MenuTest, BackKeyOnTheMenuAsksOnceWhetherToQuit) {
    openMenu();
    back();
    ASSERT_NE(engine.find("Canvas/Modal_Panel_2"), nullptr) << "the quit dialog sits in the Canvas";
    EXPECT_EQ(text("Modal_Title"), "Quit");
    EXPECT_EQ(text("Modal_Content"), "Leave Gloamreach for now? Your progress is kept.");
    EXPECT_EQ(text("Modal_Button"), "Quit");
    EXPECT_EQ(text("Modal_Button_Cancel"), "Cancel");
    EXPECT_EQ(buttonPicture("Modal_Button"), "Sprites/UI/button") << "quitting keeps the game";
    // Read once the dialog is up. An unchanged count after the second press shows that the dialog
    // was closed and not replaced by a new one.
    const int pops = audio->playCount("Audio/dialog_pop");
    back();
    EXPECT_EQ(engine.find("Modal_Panel_2"), nullptr) << "a second press cancels the dialog";
    EXPECT_EQ(audio->playCount("Audio/dialog_pop"), pops);
    EXPECT_FALSE(platform->quitRequested());

    // Opened again to check the cancel button, which must close the dialog just as the second back
    // press did, without a request to quit.
    back();
    tap("Modal_Button_Cancel");
    frames(1);
    EXPECT_FALSE(shown("Modal_Panel_2"));
    EXPECT_FALSE(platform->quitRequested());

    back();
    tap("Modal_Button");
    EXPECT_TRUE(platform->quitRequested());
}

// The button and the back key share one question, so its text is the same as in the test before.
// Quitting is requested only by the confirming button.
TEST_F(MenuTest, QuitInTheMenuAsksAsTheBackKeyDoesAndIsAbsentWhereTheGameCannotEndItself) {
    openMenu();
    ASSERT_TRUE(shown("Quit"));
    EXPECT_EQ(text("Quit"), "Quit");
    tap("Quit");
    frames(1);
    EXPECT_EQ(text("Modal_Content"), "Leave Gloamreach for now? Your progress is kept.");
    EXPECT_FALSE(platform->quitRequested()) << "nothing ends before the answer";
    tap("Modal_Button_Cancel");
    frames(1);
    EXPECT_FALSE(shown("Modal_Panel_2"));
    EXPECT_FALSE(platform->quitRequested());
    tap("Quit");
    frames(1);
    tap("Modal_Button");
    EXPECT_TRUE(platform->quitRequested());

    // The headless platform just records the request to quit, so the engine runs on and the menu
    // can be opened again in another language.
    PersistentStorage::SetLanguage("French");
    go(screens::kMenu);
    EXPECT_EQ(text("Quit"), "Quitter");

    // The button is left out when the menu is built, so the screen must be loaded again after this
    // switch. The gallery button shows that the rest of the menu is still there.
    platform->setCanQuit(false);  // as in a browser page
    go(screens::kMenu);
    EXPECT_FALSE(shown("Quit"));
    EXPECT_TRUE(shown("Gallery"));
}

// The start sequence is not tapped through here: opening the screen is enough to pass the language
// on, so the page knows it before the player does anything.
TEST_F(MenuTest, TheMenuTellsThePlatformItsLanguageForThePageAroundTheGame) {
    const struct {
        const char* language;
        const char* code;
    } cases[] = {{"English", "en"}, {"French", "fr"}, {"Bulgarian", "bg"}};
    for (const auto& c : cases) {
        PersistentStorage::SetLanguage(c.language);
        go(screens::kMenu);
        EXPECT_EQ(platform->language(), c.code) << c.language;
    }
}

TEST_F(MenuTest, TheNewGameWarningNamesItsActionAndTheBackKeyCancelsIt) {
    const struct {
        const char* language;
        const char* confirm;
        const char* cancel;
    } cases[] = {{"English", "Start over", "Cancel"},
                 {"French", "Recommencer", "Annuler"},
                 {"Bulgarian",
                  "\u0417\u0430\u043f\u043e\u0447\u043d\u0438 \u043e\u0442\u043d\u0430\u0447"
                  "\u0430\u043b\u043e",
                  "\u041e\u0442\u043a\u0430\u0437"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        MenuController::isMenuActive = true;  // the start sequence ran in an earlier language
        PersistentStorage::SetLanguage(c.language);
        // Without this mark the button would start a game at once and there would be no warning to
        // check.
        PersistentStorage::setEpisodeVisited("1");
        go(screens::kMenu);
        frames(30);
        tap("NewGame");
        ASSERT_NE(engine.find("Modal_Panel_2"), nullptr);
        EXPECT_EQ(text("Modal_Button"), c.confirm);
        EXPECT_EQ(text("Modal_Button_Cancel"), c.cancel);
        EXPECT_EQ(buttonPicture("Modal_Button"), "Sprites/UI/button_danger")
            << "starting over loses the game: the button is drawn in blood";
        // Read after the tap on the button and before the back key, so the one extra click belongs
        // to the cancelling alone.
        const int clicks = audio->playCount("Audio/button_click");
        back();
        EXPECT_EQ(engine.find("Modal_Panel_2"), nullptr);
        EXPECT_EQ(audio->playCount("Audio/button_click"), clicks + 1) << "as the cancel button";
        EXPECT_EQ(engine.currentSceneName(), screens::kMenu);
        EXPECT_TRUE(PersistentStorage::IsEpisodeVisited("1")) << "nothing was reset";
    }
}

// The splash way is used because the handler already exists on the first screen, and each later
// screen then brings holders of its own.
TEST_F(MenuTest, ALaterBackKeyHandlerRemovesItself) {
    PersistentStorage::SetLanguage("English");
    ASSERT_TRUE(engine.loadScene(screens::kFirst));
    engine.step();
    auto* handler = AndroidBackButtonHandler::Instance();
    ASSERT_NE(handler, nullptr);
    // The limit is four seconds at 60 steps a second, enough for the 2.5 second logo; past it the
    // next check fails instead of the loop running for ever.
    for (int i = 0; i < 60 * 4 && engine.currentSceneName() != screens::kMenu; ++i)
        engine.step();
    ASSERT_EQ(engine.currentSceneName(), screens::kMenu);
    go(screens::kSheet);
    // The first handler must be the one that stays, and the sheet's own must be gone. With two
    // alive a single press would be logged twice and could go back two screens, from the sheet to
    // the book and on to the menu.
    EXPECT_EQ(AndroidBackButtonHandler::Instance(), handler);
    EXPECT_EQ(engine.findAll(AndroidBackButtonHandler::kObjectName).size(), 1u);
    back();
    EXPECT_EQ(backPresses(), 1);
    EXPECT_EQ(engine.currentSceneName(), screens::kBook);
}

}  // namespace
}  // namespace gloam::shell
