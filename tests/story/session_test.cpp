/*
 * Plays a four-section gamebook through Session and checks both the view it returns and the run it
 * leaves in the preferences. A step enters a section, runs its events on a first visit and then
 * reads the links, so items just gained can enable them; take and roll carry the run further. The
 * stored run is shared through the static functions of PS and PSW, which is why the fixture
 * installs a fresh store before it sets up the character. A counting store shows how often a step
 * writes.
 */
#include <gtest/gtest.h>

#include <map>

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
    <number>4</number>
    <text>Three finds.</text>
    <event><action>AddItem</action><parameters><parameter>knife</parameter></parameters></event>
    <event><action>AddItem</action><parameters><parameter>lighter</parameter></parameters></event>
    <event><action>AddItem</action><parameters><parameter>journal</parameter></parameters></event>
    <link id="1" goto="2">
      <text>With all three</text>
      <requirement><action>CheckItem</action><parameters><parameter>journal</parameter><parameter>1</parameter></parameters></requirement>
    </link>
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
        // A fatal failure in SetUp keeps the test body from running, so no test sees a null
        // repository or session.
        ASSERT_TRUE(read.gamebook) << read.error;
        repository =
            std::make_unique<content::GamebookRepository>(std::move(read.gamebook), nullptr);
        session = std::make_unique<Session>(*repository);
        // Both health and psych must be above zero, or entering a section would offer the
        // game-over way instead of its links.
        PSW::setMaxHP(12);
        PSW::setHP(12);
        PSW::setMaxPsych(12);
        PSW::setPsych(12);
        PSW::setCharacterCreated(true);
    }

    // Declared before the session, which is built on a reference to it, so that the session is
    // destroyed first.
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
    // The view numbers links by their place in the section: the document calls this one "a", and
    // the view calls it "1". Tests pass these view ids to take.
    EXPECT_EQ(view.links[0].id, "1");
    EXPECT_FALSE(view.links[0].enabled);
    EXPECT_EQ(view.links[0].digit, 0) << "a greyed link takes no number key";
    EXPECT_TRUE(view.links[1].enabled) << "the knife the section's event gave enables it";
    // Digits count enabled links alone, so the second link gets 1 because the first is greyed.
    EXPECT_EQ(view.links[1].digit, 1);
    EXPECT_EQ(view.links[1].target, "2");
    EXPECT_EQ(view.links[1].caption, "Needs the knife");
}

TEST_F(SessionTest, TheTextHasItsMarkupAndPlaceholdersResolved) {
    // The placeholder in section 1 shows the damage recorded for that section, so the record has
    // to exist before the section is entered.
    PSW::SetDamageTaken("1", 4);
    const SectionView view = session->enter("1");
    EXPECT_EQ(view.text, "<b>Dark</b> 4");
    EXPECT_EQ(view.header, ".") << "a numbered section shows the game's name, here none";
    // An id that is not in the story still gives a view, with the id as its header and found set
    // to false.
    EXPECT_EQ(session->enter("Nowhere").header, "Nowhere.");
    EXPECT_FALSE(session->enter("Nowhere").found);
}

TEST_F(SessionTest, TakingALinkRunsItsEventsAndWithoutOneTheSectionsOwn) {
    session->enter("1");
    // "2" is the view's id for the second link, whose event adds the code word; here it does not
    // name section 2.
    session->take(std::string("2"));
    EXPECT_EQ(PS::GetCodeWords(), "taken");
    // The items are cleared so that a knife found afterwards must come from the section's events
    // running again, although the section has been visited.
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
    // Entering the section reports the check without rolling it. The dice come from the caller,
    // and the sum is kept under the section's id, so entering again shows the check as rolled.
    session->roll("2", {5});
    view = session->enter("2");
    EXPECT_TRUE(view.rolled);
    EXPECT_EQ(session->sheet().GetSavedDiceSum("2"), 5);
    EXPECT_FALSE(session->enter("1").diceCheck);
}

// Zero health leads to "10" and zero psych to "20"; with both at zero, health decides. The target
// is given even though this story has no section 20. Section 10 itself and help mode get no such
// way.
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
        // Links must be gone when there is a game-over target. Section 10 has none in the story
        // anyway, and in help mode section 1 must keep its own.
        EXPECT_EQ(view.links.empty(), c.target.has_value() || view.id == "10");
    }
}

TEST_F(SessionTest, HelpLeavesTheActiveSectionAlone) {
    session->enter("2");
    session->enter("1", SectionMode::Help);
    EXPECT_EQ(PS::getActiveEpisode(), "2");
    // The session follows the help section as its current one, while the stored active section
    // stays where the story was left.
    EXPECT_EQ(session->currentId(), "1");
}

TEST_F(SessionTest, AStateTakenAndPutBackReturnsTheRunToThatPoint) {
    session->enter("1");
    // Taken after section 1 has run its events and before the link adds its code word, so the
    // bookmark holds the visit to section 1 but neither the code word nor anything from section 2.
    const PlayState bookmark = session->state();
    session->take(std::string("2"));
    session->enter("2");
    session->roll("2", {6});
    // Shows that the steps did change the state; without this, a restore that did nothing could
    // pass the next check.
    EXPECT_NE(session->state(), bookmark);
    session->restore(bookmark);
    EXPECT_EQ(session->state(), bookmark);
    EXPECT_EQ(PS::getActiveEpisode(), "1");
    EXPECT_EQ(PS::GetCodeWords(), "");
    EXPECT_FALSE(PS::IsEpisodeVisited("2"));
    EXPECT_FALSE(session->sheet().IsRolled("2"));
    // With the visit to section 2 undone, this is a first visit again and the check is offered
    // afresh.
    EXPECT_EQ(session->enter("2").diceCheck.has_value(), true);
    EXPECT_FALSE(session->enter("2").rolled) << "the roll is undone with the rest";
}

// Counts the writes of each key, so that a test can see how often a step writes the save.
class CountingStore : public engine::PreferencesStore {
  public:
    // Keyed by preference name. Asking for a name that was never written adds it with a count of
    // 0, so tests can read it without looking first.
    std::map<std::string, int> writes;
    bool hasKey(const std::string& key) override { return inner.hasKey(key); }
    std::optional<std::int32_t> getInt(const std::string& key) override {
        return inner.getInt(key);
    }
    std::optional<float> getFloat(const std::string& key) override { return inner.getFloat(key); }
    std::optional<std::string> getString(const std::string& key) override {
        return inner.getString(key);
    }
    void setInt(const std::string& key, std::int32_t value) override {
        ++writes[key];
        inner.setInt(key, value);
    }
    void setFloat(const std::string& key, float value) override {
        ++writes[key];
        inner.setFloat(key, value);
    }
    void setString(const std::string& key, const std::string& value) override {
        ++writes[key];
        inner.setString(key, value);
    }
    // Removing a key counts as a write to it, so a reset is counted whether it stores an empty
    // value or deletes the key.
    void deleteKey(const std::string& key) override {
        ++writes[key];
        inner.deleteKey(key);
    }
    // Left out of the counts, since it names no key.
    void deleteAll() override { inner.deleteAll(); }

  private:
    engine::MemoryPreferences inner;
};

TEST_F(SessionTest, AStepWritesTheRunOnceAndSeesWhatOthersWroteBeforeIt) {
    auto owned = std::make_unique<CountingStore>();
    // The reference is taken before ownership moves into Preferences and stays good while this
    // store is the installed one.
    CountingStore& store = *owned;
    engine::Preferences::install(std::move(owned));
    // The new store is empty, so the values from SetUp are gone and the character has to be stored
    // again.
    PSW::setCharacterCreated(true);
    PSW::setHP(5);
    PSW::setPsych(5);
    const SectionView view = session->enter("4");
    EXPECT_EQ(PSW::GetItems(), "knife,lighter,journal");
    EXPECT_EQ(store.writes[PSW::kItems], 1) << "three events, one write of the items";
    ASSERT_EQ(view.links.size(), 1u);
    EXPECT_TRUE(view.links[0].enabled) << "the link reads the run as the events left it";

    // Another writer between steps (creation, a new game) is seen by the next step.
    PSW::ResetItems();
    PSW::AddItem("lighter");
    session->take(std::string("1"));
    EXPECT_EQ(PSW::GetItems(), "lighter");
    // The link was enabled when section 4 was entered, but the journal has since been cleared, so
    // its requirement now fails.
    EXPECT_FALSE(session->holds(repository->FindEpisode("4")->links[0]));
    // One write came from the events of section 4, one from ResetItems and one from AddItem.
    // Taking the link and testing its requirement add none.
    EXPECT_EQ(store.writes[PSW::kItems], 3) << "a requirement writes nothing";
}

}  // namespace
}  // namespace gloam::story
