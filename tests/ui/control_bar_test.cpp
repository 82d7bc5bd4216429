/*
 * Taps the control bar as a player would and checks where it slides, which buttons it offers and
 * which screen each opens. Taps that reach no control go to the bar through the screen's surface
 * handler and toggle it, while presses on its buttons change screens with a page flip sound.
 * Whether the bar is open is kept in persistent storage, so it carries over when a new screen
 * builds its own bar. The tests therefore store the state they need first and open the screen
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/screens.hpp"
#include "engine/audio.hpp"
#include "engine/preferences.hpp"
#include "engine/resources.hpp"
#include "engine/sprite.hpp"
#include "engine/sqlite_preferences.hpp"
#include "game_fixture.hpp"
#include "story/persistent_storage.hpp"
#include "ui/control_bar_layout.hpp"
#include "ui/game_manager.hpp"
#include "ui/holders_layout.hpp"
#include "ui/panel_controller.hpp"

namespace gloam::shell {
namespace {

using character::PersistentStorage;
using character::PersistentStorageWrapper;

constexpr const char* kPageFlip = "Audio/page_flip";

// A screen that carries the bar and hands it the taps that reach no control.
void barScreen(engine::Scene& scene) {
    // The long-lived holders go in as well, so that a test can start on this screen without
    // passing through another one first.
    addLongLivedHolders(scene);
    auto& canvas = scene.create("Canvas");
    canvas.rect().stretch();
    addControlBar(canvas);
    // The handler captures nothing and looks the bar up at each tap, so it holds no pointer to a
    // bar that a screen change has removed.
    scene.setSurfaceTapHandler([] {
        if (auto* bar = PanelController::Find()) bar->OnTapScreen();
    });
}

void plainScreen(engine::Scene& scene) {
    addLongLivedHolders(scene);
    scene.create("Marker");
}

// The story and help screens of the game over the shipped story; character creation and the
// character sheet as bare screens with the bar; the menu and settings as bare screens.
class ControlBarTest : public test::GameScreensTest {
  protected:
    void SetUp() override {
        test::GameScreensTest::SetUp();
        // Stored before any screen opens, because the holders load the story and its texts for the
        // stored language when they start.
        PersistentStorage::SetLanguage("English");
        engine.screens().add(screens::kCreation, barScreen);
        engine.screens().add(screens::kSheet, barScreen);
        engine.screens().add(screens::kMenu, plainScreen);
        engine.screens().add(screens::kSettings, plainScreen);
    }
    // A finger on the bar's button, then a frame for the next screen to start.
    void press(const std::string& button) {
        tap(button);
        frames(1);
    }
    // A tap on the middle of the screen, where the story's text is.
    void tapSurface() { tapAt({540, 1100}); }

    // Looks the bar up afresh at each call. Every screen has its own bar, so a reference kept
    // across `go` or a press that changes the screen would dangle.
    PanelController& panel() {
        engine::GameObject* bar = engine.find(PanelController::kObjectName);
        EXPECT_NE(bar, nullptr);
        return *bar->getComponent<PanelController>();
    }
    engine::GameObject& bar() { return panel().gameObject(); }
    engine::Animation& anim() { return *bar().getComponent<engine::Animation>(); }
    // 0 is the closed place and -kSlideDistance the open one: y grows upwards, so an open bar has
    // a negative value.
    float barY() { return bar().rect().anchoredPosition().y; }
    engine::GameObject& button(const char* name) {
        engine::GameObject* found = bar().findChild(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    bool usable(const char* name) {
        return button(name).getComponent<engine::Button>()->isInteractable();
    }
    // Long enough for a whole slide at the bar's speed; the checks after it rely on the animation
    // having ended.
    void settle() { frames(40); }
};

TEST_F(ControlBarTest, TapsOnTheScreenSlideTheBarInAndOutAndStoreEachState) {
    go(screens::kBook);
    // World rectangles are worked out by the layout, so it has to run before the bar's edges are
    // compared with the screen's height of 1920.
    engine.forceLayout();
    EXPECT_FALSE(panel().isMenuShown);
    EXPECT_NEAR(barY(), 0, 1e-3);
    EXPECT_GE(bar().rect().world.bottom(), 1920) << "a closed bar sits above the top edge";
    EXPECT_FALSE(anim().enabled()) << "nothing plays before the first toggle";

    tapSurface();
    EXPECT_TRUE(panel().isMenuShown);
    // The state is stored as soon as the bar is toggled, not when the slide ends, so leaving in
    // the middle of a slide keeps the choice.
    EXPECT_TRUE(PersistentStorage::isMenuOpened());
    EXPECT_TRUE(anim().enabled());
    EXPECT_TRUE(anim().isPlaying(PanelController::kSlideIn));
    EXPECT_FLOAT_EQ(anim().speed, PanelController::kSlideSpeed);
    // The tap has already let the slide begin, so the bar must lie strictly between its closed and
    // open places.
    EXPECT_LT(barY(), 0);
    EXPECT_GT(barY(), -PanelController::kSlideDistance) << "the bar slides, it does not jump";
    settle();
    engine.forceLayout();
    EXPECT_FALSE(anim().isPlaying());
    EXPECT_FLOAT_EQ(barY(), -PanelController::kSlideDistance);
    EXPECT_FLOAT_EQ(bar().rect().world.top(), 1920) << "an open bar shows whole at the top";

    tapSurface();
    EXPECT_FALSE(panel().isMenuShown);
    EXPECT_FALSE(PersistentStorage::isMenuOpened());
    EXPECT_TRUE(anim().isPlaying(PanelController::kSlideOut));
    EXPECT_FLOAT_EQ(anim().speed, PanelController::kSlideSpeed);
    settle();
    EXPECT_NEAR(barY(), 0, 1e-3);
    EXPECT_EQ(engine.currentSceneName(), screens::kBook) << "the taps change no screen";
    EXPECT_EQ(audio->playCount(kPageFlip), 0);
}

TEST_F(ControlBarTest, AnOpenBarIsInItsOpenPlaceOnTheNextScreenWithoutASlide) {
    // Without a character the sheet button is not available, and the press below would not leave
    // the story.
    PersistentStorageWrapper::setCharacterCreated(true);
    go(screens::kBook);
    tapSurface();
    settle();
    // Measured at the end of a real slide and compared with the next screen's bar, which is set in
    // place directly; if the two ever differed, the bar would jump on a change of screen.
    const float openY = barY();
    press("CharacterSheetBtn");
    ASSERT_EQ(engine.currentSceneName(), screens::kSheet);
    EXPECT_TRUE(panel().isMenuShown);
    EXPECT_FLOAT_EQ(barY(), openY) << "the slide ends where an open bar is put at start";
    EXPECT_FALSE(anim().enabled());
    EXPECT_FALSE(anim().isPlaying());

    // Closing is carried over as well: the bar closed here must start closed on the help screen.
    tapSurface();  // the character sheet hands its taps to the bar as well
    settle();
    EXPECT_NEAR(barY(), 0, 1e-3);
    go(screens::kHelp);
    EXPECT_FALSE(panel().isMenuShown);
    EXPECT_NEAR(barY(), 0, 1e-3);
}

TEST_F(ControlBarTest, EachScreenOffersTheButtonsOfTheOthers) {
    // Creation takes the place of the story, so it marks BookBtn and makes it unusable. It also
    // keeps the sheet button away even when a character is stored.
    const struct {
        const char* screen;
        bool characterCreated;
        float sheetOpacity;
        bool sheet, book, help;
        const char* marked;  // the button under the current-screen mark, or null
    } cases[] = {
        {screens::kBook, false, 0, false, false, true, "BookBtn"},
        {screens::kBook, true, 1, true, false, true, "BookBtn"},
        {screens::kHelp, false, 0, false, true, false, "HelpBtn"},
        {screens::kHelp, true, 1, true, true, false, "HelpBtn"},
        {screens::kCreation, false, 0, false, false, true, "BookBtn"},
        {screens::kCreation, true, 0, false, false, true, "BookBtn"},
        {screens::kSheet, true, 1, false, true, true, "CharacterSheetBtn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) +
                     (c.characterCreated ? " with a character" : " without"));
        // Has to come before `go`, since the bar settles its buttons when its screen starts.
        PersistentStorageWrapper::setCharacterCreated(c.characterCreated);
        go(c.screen);
        auto* group = button("CharacterSheetBtn").getComponent<engine::OpacityGroup>();
        EXPECT_FLOAT_EQ(group->alpha(), c.sheetOpacity);
        // An invisible sheet button must also stop taking taps, or it would leave a dead spot in
        // the bar.
        EXPECT_EQ(group->interactable, c.sheetOpacity > 0);
        EXPECT_EQ(usable("CharacterSheetBtn"), c.sheet);
        EXPECT_EQ(usable("BookBtn"), c.book);
        EXPECT_EQ(usable("HelpBtn"), c.help);
        EXPECT_TRUE(usable("SettingsBtn"));
        EXPECT_TRUE(usable("MenuBtn"));
        // All five buttons are compared, so a second mark left on would fail the case as surely as
        // a missing one.
        for (const char* name :
             {"CharacterSheetBtn", "BookBtn", "HelpBtn", "SettingsBtn", "MenuBtn"})
            EXPECT_EQ(button(name).findChild(PanelController::kCurrentMark)->activeSelf(),
                      c.marked && std::string(name) == c.marked)
                << name;
    }
}

TEST_F(ControlBarTest, TheButtonsOpenTheirScreensWithThePageFlip) {
    PersistentStorageWrapper::setCharacterCreated(true);
    const struct {
        const char* from;
        const char* button;
        const char* to;
    } cases[] = {
        {screens::kBook, "MenuBtn", screens::kMenu},
        {screens::kBook, "CharacterSheetBtn", screens::kSheet},
        {screens::kBook, "HelpBtn", screens::kHelp},
        {screens::kBook, "SettingsBtn", screens::kSettings},
        {screens::kHelp, "BookBtn", screens::kBook},
        {screens::kSheet, "BookBtn", screens::kBook},
        {screens::kCreation, "HelpBtn", screens::kHelp},
    };
    // A bar that starts open is already on the screen, where a finger can reach its buttons
    // without a slide first.
    PersistentStorage::setMenuOpened(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.button);
        go(c.from);
        // Plays add up over the cases, so the count is read just before the press and the press
        // must add exactly one.
        const int flips = audio->playCount(kPageFlip);
        press(c.button);
        EXPECT_EQ(engine.currentSceneName(), c.to);
        EXPECT_EQ(audio->playCount(kPageFlip), flips + 1);
    }
}

TEST_F(ControlBarTest, TheBookButtonReturnsToUnfinishedCharacterCreation) {
    // Creation is reopened when two things hold together: no character is stored and creation was
    // the last screen. If either fails, as with a stored character or with no last screen, the
    // button goes to the story.
    const struct {
        bool characterCreated;
        const char* lastScene;  // null: none stored
        const char* to;
    } cases[] = {
        {false, screens::kCreation, screens::kCreation},
        {true, screens::kCreation, screens::kBook},
        {false, screens::kBook, screens::kBook},
        {false, nullptr, screens::kBook},
    };
    PersistentStorage::setMenuOpened(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lastScene ? c.lastScene : "no last screen") +
                     (c.characterCreated ? " with a character" : " without"));
        PersistentStorageWrapper::setCharacterCreated(c.characterCreated);
        go(screens::kHelp);
        // Leaving help stores nothing, so the stored last screen is the one from before help.
        if (c.lastScene)
            PersistentStorage::setLastActiveScene(c.lastScene);
        else
            engine::Preferences::store().deleteKey(PersistentStorage::kActiveScene);
        press("BookBtn");
        EXPECT_EQ(engine.currentSceneName(), c.to);
    }
}

TEST_F(ControlBarTest, OnlyAPressOnAnAvailableButtonMovesOrSounds) {
    go(screens::kBook);
    // Called directly, with no control selected, the click is ignored and the flip stays silent.
    // The two frames after it give a wrongly requested screen time to appear.
    panel().onControlBarClick("Menu");  // no press on a control brought it
    panel().PlayPageFlip();
    frames(2);
    EXPECT_EQ(engine.currentSceneName(), screens::kBook);
    EXPECT_EQ(audio->playCount(kPageFlip), 0);

    // The bar reads its state at start, so the story has to be opened again for the change to
    // show.
    PersistentStorage::setMenuOpened(true);
    go(screens::kBook);
    press("BookBtn");  // the button of the screen the bar is on
    EXPECT_EQ(engine.currentSceneName(), screens::kBook);
    EXPECT_EQ(audio->playCount(kPageFlip), 0);
    press("CharacterSheetBtn");  // no character yet: the empty place is the screen itself
    EXPECT_EQ(engine.currentSceneName(), screens::kBook);
    EXPECT_EQ(audio->playCount(kPageFlip), 0);
    EXPECT_FALSE(panel().isMenuShown) << "a tap there reaches the screen and closes the bar";

    // Selecting a button stands in for the press. That is enough for the page flip to play, but an
    // unknown action still loads no screen: the count goes from 0 to 1 and the story stays.
    engine.setSelected(&button("MenuBtn"));
    panel().onControlBarClick("Gallery");  // not an action of the bar
    frames(2);
    EXPECT_EQ(engine.currentSceneName(), screens::kBook);
    EXPECT_EQ(audio->playCount(kPageFlip), 1);
}

TEST_F(ControlBarTest, ANewGameStartsWithTheBarClosed) {
    PersistentStorage::setMenuOpened(true);
    // The order matters: the reset must clear the open state stored just before, and the story is
    // opened last to read what is left.
    PersistentStorage::ResetGameState();
    go(screens::kBook);
    EXPECT_FALSE(panel().isMenuShown);
    EXPECT_NEAR(barY(), 0, 1e-3);
}

}  // namespace
}  // namespace gloam::shell
