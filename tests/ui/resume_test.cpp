// Where the game takes a player back to: Resume after the app was killed on a screen, the
// control bar's Book button before any character exists, and a save whose language is unknown.
#include <gtest/gtest.h>

#include <string>

#include "app/screens.hpp"
#include "engine/preferences.hpp"
#include "engine/sqlite_preferences.hpp"
#include "game_fixture.hpp"
#include "screens/book/game_book_controller.hpp"
#include "screens/menu/menu_controller.hpp"
#include "story/persistent_storage.hpp"
#include "ui/game_manager.hpp"

namespace gloam::shell {
namespace {

using character::PersistentStorage;
using character::PersistentStorageWrapper;

class ResumeTest : public test::GameScreensTest {
  protected:
    void SetUp() override {
        test::GameScreensTest::SetUp();
        MenuController::isMenuActive = false;
        engine::Preferences::install(engine::SqlitePreferences::open(save()));
        PersistentStorage::SetLanguage("English");
    }
    void TearDown() override {
        MenuController::isMenuActive = false;
        test::GameScreensTest::TearDown();
    }
    std::filesystem::path save() const { return folder.path() / "preferences.sqlite3"; }
    std::string sectionShown() {
        engine::GameObject* canvas = engine.find("Canvas");
        auto* book = canvas ? canvas->getComponent<reading::GameBookController>() : nullptr;
        return book ? book->getCurrentSectionId() : std::string("<no story shown>");
    }

    test::TempFolder folder;
};

TEST_F(ResumeTest, AKilledGameResumesOnTheScreenItWasOn) {
    const struct {
        const char* screen;
        const char* resumes;
    } cases[] = {{screens::kBook, screens::kBook},
                 {screens::kCreation, screens::kCreation},
                 {screens::kSheet, screens::kSheet},
                 // Help is not a place of the game: Resume goes where the player was before.
                 {screens::kHelp, screens::kSheet}};
    PersistentStorage::setLastActiveScene(screens::kMenu);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        go(c.screen);
        // The store's writer saves ended frames within moments, long before a player could
        // kill the app; here the test waits for it.
        ASSERT_TRUE(engine::Preferences::flush());
        // The app dies here: no screen closes, and the next run reads what is on disk.
        auto nextRun = engine::SqlitePreferences::open(save());
        ASSERT_TRUE(nextRun);
        EXPECT_EQ(nextRun->getString(PersistentStorage::kActiveScene), c.resumes);
    }
    GameManager::Resume();
    frames(2);
    EXPECT_EQ(engine.currentSceneName(), screens::kSheet);
}

TEST_F(ResumeTest, WithoutACharacterTheBookButtonOpensTheIntroUnlessASectionIsUnderWay) {
    const struct {
        const char* active;  // null: none stored
        bool visited;
        bool characterCreated;
        const char* shown;
    } cases[] = {
        {nullptr, false, false, "Awakening"},  // a fresh game: menu, help, Book
        {"1", false, false, "Awakening"},
        {"Awakening", true, false, "Awakening"},  // reading the intro
        {"42", true, true, "42"},
        {"5", true, false, "5"},  // a section the story reached before creation stays
    };
    PersistentStorage::setMenuOpened(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.active ? c.active : "nothing stored");
        PersistentStorage::ResetGameState();
        PersistentStorage::setMenuOpened(true);
        if (c.active) PersistentStorage::setActiveEpisode(c.active);
        if (c.visited) PersistentStorage::setEpisodeVisited(c.active);
        PersistentStorageWrapper::setCharacterCreated(c.characterCreated);
        go(screens::kHelp);
        tap("BookBtn");
        frames(2);
        ASSERT_EQ(engine.currentSceneName(), screens::kBook);
        EXPECT_EQ(sectionShown(), c.shown);
        EXPECT_EQ(PersistentStorage::getActiveEpisode(), c.shown);
        if (!c.visited) {
            EXPECT_FALSE(PersistentStorage::IsEpisodeVisited("1"))
                << "the menu would warn about progress there is none of";
        }
    }
}

TEST_F(ResumeTest, AnUnknownStoredLanguageOpensTheLanguageWindow) {
    for (const char* stored : {"Klingon", "", "english"}) {
        SCOPED_TRACE(stored);
        PersistentStorage::SetLanguage(stored);
        go(screens::kMenu);
        EXPECT_NE(engine.find("LanguageWindow"), nullptr);
        EXPECT_EQ(engine.find("MainContent"), nullptr);
        engine.input().backKey();
        frames(2);
        EXPECT_EQ(engine.find("Modal_Panel_2"), nullptr) << "no wordless quit dialog";
        tap("French");
        frames(3);
        EXPECT_EQ(PersistentStorage::GetLanguage(), "French");
        EXPECT_EQ(engine.find("LanguageWindow"), nullptr);
    }
    EXPECT_TRUE(log.contains("the stored language 'Klingon' is not one of the game's"));
}

}  // namespace
}  // namespace gloam::shell
