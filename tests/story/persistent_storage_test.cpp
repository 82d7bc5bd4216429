/*
 * Runs the game's saved state through PersistentStorage and PersistentStorageWrapper on a real
 * SQLite store, checking both what the getters give and what lies under the raw keys. The first
 * fixture installs an in-memory store for each test; the second works with a file on disk and a
 * running engine, to follow settings through a restart of the game. Both classes reach the store
 * through the one installed in engine::Preferences, so a store has to be installed before they are
 * called.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/sqlite_preferences.hpp"
#include "engine_fixture.hpp"
#include "story/persistent_storage.hpp"
#include "test_support.hpp"
#include "ui/game_manager.hpp"

namespace gloam::character {
namespace {

using PS = PersistentStorage;
using PSW = PersistentStorageWrapper;

// Every case runs on the real SQLite store.
class PersistentStorageTest : public test::GameTest {
  protected:
    void SetUp() override {
        test::GameTest::SetUp();
        engine::Preferences::install(engine::SqlitePreferences::open(":memory:"));
    }
    // Gives the tests the raw store behind the getters, for planting values the setters would not
    // write and for seeing whether a key exists at all.
    engine::PreferencesStore& store() { return engine::Preferences::store(); }
};

TEST_F(PersistentStorageTest, FreshInstallGivesTheAbsentValues) {
    EXPECT_FALSE(PS::GetLanguage().has_value());
    EXPECT_EQ(PS::getActiveEpisode(), "1");
    EXPECT_FALSE(PS::getLastActiveEpisode().has_value());
    EXPECT_EQ(PS::getLastActiveScene(), "GameMenu");
    EXPECT_FLOAT_EQ(PS::getScrollBarPosition(), 1.0f);
    EXPECT_EQ(PS::getFontSizeOption(), 30);
    EXPECT_EQ(PS::getFontStyle(), "normal");
    EXPECT_TRUE(PS::getMusicOption());
    EXPECT_TRUE(PS::getSoundOption());
    EXPECT_FALSE(PS::isMenuOpened());
    // These getters share one signature, so they can be called through a list of function
    // pointers. An absent number reads as 0.
    for (auto get : {PSW::getStrength, PSW::getAgility, PSW::getWill, PSW::getHP, PSW::getMaxHP,
                     PSW::getPsych, PSW::getMaxPsych, PSW::getBullets})
        EXPECT_EQ(get(), 0);
    EXPECT_EQ(PSW::GetItems(), "");
    EXPECT_EQ(PS::GetCodeWords(), "");
    // Unlike the item and codeword lists, which read as empty text when absent, the dice and
    // damage records tell an absent value from an empty one.
    EXPECT_FALSE(PSW::GetDiceResult().has_value());
    EXPECT_FALSE(PSW::GetDamageTaken().has_value());
    EXPECT_FALSE(PSW::isCharacterCreated());
}

TEST_F(PersistentStorageTest, CommaListsAppendWithoutDuplicateTests) {
    PSW::AddItem("gun");
    PSW::AddItem("knife");
    EXPECT_EQ(PSW::GetItems(), "gun,knife");
    PSW::ResetItems();
    // A reset removes the key itself; it does not store an empty list.
    EXPECT_FALSE(store().hasKey("Items"));
    EXPECT_EQ(PSW::GetItems(), "");
    PS::AddCodeWord("chandelier");
    PS::AddCodeWord("chandelier");
    EXPECT_EQ(PS::GetCodeWords(), "chandelier,chandelier");
    // Here the key is present but empty. Joining with a comma regardless would give ",tide", a
    // list with an empty first entry.
    store().setString("CodeWords", "");
    PS::AddCodeWord("tide");
    EXPECT_EQ(PS::GetCodeWords(), "tide") << "an empty list takes the entry alone";
}

TEST_F(PersistentStorageTest, CappedSetters) {
    const struct {
        std::int32_t max;
        std::int32_t value;
        std::int32_t stored;
    } cases[] = {{8, 11, 8}, {8, -3, -3}, {0, 11, 11}, {8, 8, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.max << " value " << c.value);
        // The maximum has to be written first, since the setter compares the value with the
        // maximum stored at that moment.
        PSW::setMaxHP(c.max);
        PSW::setHP(c.value);
        EXPECT_EQ(PSW::getHP(), c.stored);
        PSW::setMaxPsych(c.max);
        PSW::setPsych(c.value);
        EXPECT_EQ(PSW::getPsych(), c.stored);
    }
}

TEST_F(PersistentStorageTest, TruthsAndOptionsReadByTheirRules) {
    PS::setMenuOpened(true);
    EXPECT_EQ(store().getInt("menuIsOpened"), 1);
    // Only 1 counts as open, so 2 reads as false. The music option follows the other rule, where
    // anything but 0 is on, and isCharacterCreated again takes only 1.
    store().setInt("menuIsOpened", 2);
    EXPECT_FALSE(PS::isMenuOpened());
    PS::setMusicOption(0);
    EXPECT_FALSE(PS::getMusicOption());
    PS::setMusicOption(5);
    EXPECT_TRUE(PS::getMusicOption());
    store().setInt("isCharacterCreated", 3);
    EXPECT_FALSE(PSW::isCharacterCreated());
}

TEST_F(PersistentStorageTest, RecordListsAppendAndKeepEarlierRecords) {
    PSW::SetDiceResult("17", {4, 6});
    EXPECT_EQ(PSW::GetDiceResult(), "17,4,6");
    // The second roll for section 17 is added after the first, not put in its place. Records are
    // parted by # and the fields inside a record by commas, with the section id first.
    PSW::SetDiceResult("17", {1, 1});
    PSW::SetDiceResult("44", {3});
    EXPECT_EQ(PSW::GetDiceResult(), "17,4,6#17,1,1#44,3");
    // Damage of 0 is still recorded, so it differs from no damage record.
    PSW::SetDamageTaken("12", 0);
    EXPECT_EQ(PSW::GetDamageTaken(), "12,0");
}

TEST_F(PersistentStorageTest, IntroSectionFollowsTheLanguage) {
    PS::SetLanguage("English");
    PS::setActiveEpisode("Awakening");
    PS::SetLanguage("French");
    // The id was stored in English, yet after the change of language it reads as the French intro
    // section, and the stored text has changed with it.
    EXPECT_EQ(PS::getActiveEpisode(), "l'\u00e9veilleur");
    EXPECT_EQ(store().getString("Active Episode"), "l'\u00e9veilleur");
    // An intro id from a third language is also turned into that of the current one, while the
    // plain id 17 below passes through unchanged.
    PS::setLastActiveEpisode("Пробуждане");
    EXPECT_EQ(PS::getLastActiveEpisode(), "l'\u00e9veilleur");
    PS::setActiveEpisode("17");
    EXPECT_EQ(PS::getActiveEpisode(), "17");
}

TEST_F(PersistentStorageTest, HelpGateHoldsPositionWrites) {
    PS::setActiveEpisode("5");
    // From here on the position setters drop their writes: the section stays at 5, set before the
    // gate closed, and the scroll position and page still read as the 1.0 and 0 of a fresh store.
    PS::setIsActiveScreenHelp(true);
    PS::setActiveEpisode("Rules");
    PS::setScrollBarPosition(0.25f);
    PS::setActivePage(3);
    EXPECT_EQ(PS::getActiveEpisode(), "5");
    EXPECT_FLOAT_EQ(PS::getScrollBarPosition(), 1.0f);
    EXPECT_EQ(PS::getActivePage(), 0);
}

TEST_F(PersistentStorageTest, FontSettersResetThePage) {
    PS::setActivePage(4);
    PS::setFontSizeOption(33);
    EXPECT_EQ(PS::getActivePage(), 0);
    PS::setActivePage(2);
    // "normal" is already the style of a fresh store, so the page goes back to 0 even when the
    // setter changes nothing.
    PS::setFontStyle("normal");
    EXPECT_EQ(PS::getActivePage(), 0);
    EXPECT_EQ(PS::getFontSizeOption(), 33);
}

TEST_F(PersistentStorageTest, GalleryTreatsEveryIntroSectionAsOne) {
    EXPECT_FALSE(PSW::IsGalleryImageSeen("64"));
    PSW::SetGalleryImageSeen("Пробуждане");
    PSW::SetGalleryImageSeen("17");
    // The id is stored as it was given, in Bulgarian, and the intro sections are matched across
    // languages only when the list is searched.
    EXPECT_EQ(PS::getGallery(), "Пробуждане,17");
    EXPECT_TRUE(PSW::IsGalleryImageSeen("Awakening"));
    EXPECT_TRUE(PSW::IsGalleryImageSeen("17"));
    EXPECT_FALSE(PSW::IsGalleryImageSeen("64"));
    // Whole entries are compared, so 1 is not found inside 17.
    EXPECT_FALSE(PSW::IsGalleryImageSeen("1"));
}

TEST_F(PersistentStorageTest, ResetKeepsExactlyTheSettingsGalleryAndLanguage) {
    PS::SetLanguage("French");
    PS::setFontSizeOption(34);
    PS::setGallery("Awakening,3");
    PSW::setStrength(4);
    PSW::AddItem("gun");
    PS::setLastActiveScene("GameBook");
    PS::setEpisodeVisited("3");
    PSW::SetDiceResult("3", {2, 2});
    PS::ResetGameState();
    EXPECT_EQ(PS::getFontSizeOption(), 34);
    EXPECT_EQ(PS::getGallery(), "Awakening,3");
    EXPECT_EQ(PS::GetLanguage(), "French");
    EXPECT_EQ(store().getInt("music"), 1) << "written even though it was never set";
    EXPECT_EQ(store().getInt("sound"), 1);
    EXPECT_EQ(store().getString("fontStyle"), "normal");
    for (const char* gone : {"Strength", "Items", "Active Scene", "3", "DiceResult"})
        EXPECT_FALSE(store().hasKey(gone)) << gone;
    // Counts the fixed keys still present, so a key that wrongly survives is caught without being
    // named. The six are font size, font style, music, sound, gallery and language.
    int present = 0;
    for (const auto& key : PS::fixedKeys())
        present += store().hasKey(key) ? 1 : 0;
    EXPECT_EQ(present, 6);
}

TEST_F(PersistentStorageTest, VisitedMarkIsAnyValueUnderTheSectionId) {
    EXPECT_FALSE(PS::IsEpisodeVisited("1"));
    PS::setEpisodeVisited("1");
    EXPECT_EQ(store().getInt("1"), 1);
    // The mark is the presence of the key, whatever the value or its kind, so a text counts too.
    store().setString("2", "x");
    EXPECT_TRUE(PS::IsEpisodeVisited("2"));
}

// The ways a game is started over, each on a running engine and a save on disk.
class StartingOverTest : public test::EngineTest {
  protected:
    test::TempFolder folder;
    std::filesystem::path file() const { return folder.path() / "preferences.sqlite3"; }
};

TEST_F(StartingOverTest, MusicAndSoundSwitchedOffStayOffAfterEveryKindOfStartingOver) {
    const struct {
        const char* route;
        std::function<void()> startOver;
    } routes[] = {
        {"the reset of the stored game", [] { PS::ResetGameState(); }},
        {"a new game", [] { shell::GameManager::NewGame(); }},
        {"the reset on the settings screen", [] { shell::GameManager::ResetGamebook(); }},
    };
    // Both switched on would prove nothing, because a fresh store also reads both as on and a lost
    // setting would look like a kept one.
    const struct {
        int music;
        int sound;
    } switches[] = {{0, 0}, {0, 1}, {1, 0}};
    for (const auto& route : routes) {
        for (const auto& on : switches) {
            SCOPED_TRACE(std::string(route.route) + ", music " + std::to_string(on.music) +
                         ", sound " + std::to_string(on.sound));
            // Each round starts without a save. Removing a file that does not exist is no error,
            // which covers the first round.
            std::filesystem::remove(file());
            engine::Preferences::install(engine::SqlitePreferences::open(file()));
            PS::SetLanguage("English");
            PS::setMusicOption(on.music);
            PS::setSoundOption(on.sound);
            PS::setEpisodeVisited("1");
            route.startOver();
            // The fixture's running engine, not the namespace: a name before :: skips objects, so
            // engine::Preferences still works beside it. Stepping once lets anything the route
            // leaves for the next step happen before the checks.
            engine.step();
            EXPECT_EQ(PS::getMusicOption(), on.music != 0);
            EXPECT_EQ(PS::getSoundOption(), on.sound != 0);
            EXPECT_FALSE(PS::IsEpisodeVisited("1")) << "the game was started over";
            // Takes the first store out of use and opens the file anew, so the two checks that
            // follow read what reached the disk.
            engine::Preferences::install(nullptr);
            engine::Preferences::install(engine::SqlitePreferences::open(file()));
            EXPECT_EQ(PS::getMusicOption(), on.music != 0) << "as saved on disk";
            EXPECT_EQ(PS::getSoundOption(), on.sound != 0) << "as saved on disk";
            // No store stays installed on the file when the next round deletes it.
            engine::Preferences::install(nullptr);
        }
    }
}

TEST(PersistentStorageKeys, FixedKeysAreTheThirtyOfTheStore) {
    EXPECT_EQ(PS::fixedKeys().size(), 30u);
    EXPECT_TRUE(PS::isFixedKey("Active Episode"));
    EXPECT_FALSE(PS::isFixedKey("active episode"));
}

}  // namespace
}  // namespace gloam::character
