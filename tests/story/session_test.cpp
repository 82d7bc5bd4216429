#include <gtest/gtest.h>

#include "engine/preferences.hpp"
#include "engine/sqlite_preferences.hpp"
#include "story/character_sheet.hpp"
#include "story/gamebook_reader.hpp"
#include "story/persistent_storage.hpp"
#include "story/session.hpp"
#include "test_support.hpp"

namespace gloam::story {
namespace {

using PS = character::PersistentStorage;
using PSW = character::PersistentStorageWrapper;

// A story whose sections each show one thing a session does.
constexpr const char* kStory = R"(<gamebook>
  <episode>
    <number>1</number>
    <text>[b]Dark[/b] ###X###</text>
    <event><action>AddItem</action><parameters><parameter>knife</parameter></parameters></event>
    <link id="a" goto="2">
      <text>Needs a lighter</text>
      <requirement><action>CheckItem</action><parameters><parameter>lighter</parameter><parameter>1</parameter></parameters></requirement>
    </link>
    <link id="b" goto="2">
      <text>Needs the knife</text>
      <requirement><action>CheckItem</action><parameters><parameter>knife</parameter><parameter>1</parameter></parameters></requirement>
      <event><action>AddCodeWord</action><parameters><parameter>taken</parameter></parameters></event>
    </link>
  </episode>
  <episode>
    <number>2</number>
    <text>A check.</text>
    <event><action>SaveThrow</action><parameters><parameter>Will</parameter><parameter>1</parameter></parameters></event>
    <link id="1" goto="3"><text>On</text></link>
  </episode>
  <episode>
    <number>10</number>
    <text>Dead.</text>
  </episode>
</gamebook>)";

class SessionTest : public test::GameTest {
  protected:
    void SetUp() override {
        test::GameTest::SetUp();
        engine::Preferences::install(engine::SqlitePreferences::open(":memory:"));
        auto read = content::readGamebook(kStory);
        ASSERT_TRUE(read.gamebook) << read.error;
        repository =
            std::make_unique<content::GamebookRepository>(std::move(read.gamebook), &sheet);
        session = std::make_unique<Session>(*repository);
        PSW::setMaxHP(12);
        PSW::setHP(12);
        PSW::setMaxPsych(12);
        PSW::setPsych(12);
        PSW::setCharacterCreated(true);
    }

    character::CharacterSheet sheet;
    std::unique_ptr<content::GamebookRepository> repository;
    std::unique_ptr<Session> session;
};

TEST_F(SessionTest, TheFirstVisitMarksTheSectionAndRunsItsEventsOnce) {
    const SectionView view = session->enter("1");
    EXPECT_TRUE(view.found);
    EXPECT_EQ(PS::getActiveEpisode(), "1");
    EXPECT_TRUE(PS::IsEpisodeVisited("1"));
    EXPECT_TRUE(PSW::IsGalleryImageSeen("1"));
    EXPECT_EQ(PSW::GetItems(), "knife");
    session->enter("1");
    EXPECT_EQ(PSW::GetItems(), "knife") << "a section's events run on its first visit only";
}

TEST_F(SessionTest, LinksAreReadAfterTheEventsAndOnlyEnabledOnesGetADigit) {
    const SectionView view = session->enter("1");
    ASSERT_EQ(view.links.size(), 2u);
    EXPECT_EQ(view.links[0].id, "1");
    EXPECT_FALSE(view.links[0].enabled);
    EXPECT_EQ(view.links[0].digit, 0) << "a greyed link takes no number key";
    EXPECT_TRUE(view.links[1].enabled) << "the knife the section's event gave enables it";
    EXPECT_EQ(view.links[1].digit, 1);
    EXPECT_EQ(view.links[1].target, "2");
    EXPECT_EQ(view.links[1].caption, "Needs the knife");
}

TEST_F(SessionTest, TheTextHasItsMarkupAndPlaceholdersResolved) {
    PSW::SetDamageTaken("1", 4);
    const SectionView view = session->enter("1");
    EXPECT_EQ(view.text, "<b>Dark</b> 4");
    EXPECT_EQ(view.header, ".") << "a numbered section shows the game's name, here none";
    EXPECT_EQ(session->enter("Nowhere").header, "Nowhere.");
    EXPECT_FALSE(session->enter("Nowhere").found);
}

TEST_F(SessionTest, TakingALinkRunsItsEventsAndWithoutOneTheSectionsOwn) {
    session->enter("1");
    session->take(std::string("2"));
    EXPECT_EQ(PS::GetCodeWords(), "taken");
    PSW::ResetItems();
    session->take(std::nullopt);
    EXPECT_EQ(PSW::GetItems(), "knife") << "the game-over link runs the section's own events";
}

TEST_F(SessionTest, ADiceCheckIsShownAndRolledOnce) {
    SectionView view = session->enter("2");
    ASSERT_TRUE(view.diceCheck);
    EXPECT_EQ(view.diceCheck->method, "SaveThrow");
    EXPECT_EQ(view.diceCheck->dice, 1);
    EXPECT_EQ(view.diceCheck->parameters, (std::vector<std::string>{"Will", "1"}));
    EXPECT_FALSE(view.rolled);
    session->roll("2", {5});
    view = session->enter("2");
    EXPECT_TRUE(view.rolled);
    EXPECT_EQ(character::CharacterSheet::GetSavedDiceSum("2"), 5);
    EXPECT_FALSE(session->enter("1").diceCheck);
}

TEST_F(SessionTest, ADeadHeroGetsOneWayOnExceptInDeathSectionsAndHelp) {
    const struct {
        int hp, psych;
        const char* section;
        SectionMode mode;
        std::optional<std::string> target;
    } cases[] = {
        {0, 5, "1", SectionMode::Story, "10"},
        {5, 0, "1", SectionMode::Story, "20"},
        {0, 0, "1", SectionMode::Story, "10"},
        {0, 5, "10", SectionMode::Story, std::nullopt},
        {0, 5, "1", SectionMode::Help, std::nullopt},
    };
    for (const auto& c : cases) {
        PSW::setHP(c.hp);
        PSW::setPsych(c.psych);
        const SectionView view = session->enter(c.section, c.mode);
        EXPECT_EQ(view.gameOverTarget, c.target) << c.hp << "/" << c.psych << " in " << c.section;
        EXPECT_EQ(view.links.empty(), c.target.has_value() || view.id == "10");
    }
}

TEST_F(SessionTest, HelpLeavesTheActiveSectionAlone) {
    session->enter("2");
    session->enter("1", SectionMode::Help);
    EXPECT_EQ(PS::getActiveEpisode(), "2");
    EXPECT_EQ(session->currentId(), "1");
}

TEST_F(SessionTest, AStateTakenAndPutBackReturnsTheRunToThatPoint) {
    session->enter("1");
    const PlayState bookmark = session->state();
    session->take(std::string("2"));
    session->enter("2");
    session->roll("2", {6});
    EXPECT_NE(session->state(), bookmark);
    session->restore(bookmark);
    EXPECT_EQ(session->state(), bookmark);
    EXPECT_EQ(PS::getActiveEpisode(), "1");
    EXPECT_EQ(PS::GetCodeWords(), "");
    EXPECT_FALSE(PS::IsEpisodeVisited("2"));
    EXPECT_FALSE(character::CharacterSheet::IsRolled("2"));
    EXPECT_EQ(session->enter("2").diceCheck.has_value(), true);
    EXPECT_FALSE(session->enter("2").rolled) << "the roll is undone with the rest";
}

}  // namespace
}  // namespace gloam::story
