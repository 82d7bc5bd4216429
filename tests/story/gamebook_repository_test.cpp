/*
 * Runs the actions and requirements of a gamebook against a character sheet and a real store, and
 * checks what is left in the store and in the log. Control goes from a section number to a
 * section, from there to the events or requirements of the section or one of its links, and then
 * by method name to an operation on the sheet. The sheet and the static storage classes work on
 * the one installed preference store, so a test sets values through one and reads them back
 * through the other. The store has to be installed before an action runs, and tables of cases
 * empty it or clear the log where a row must not see the one before. The last test covers a
 * document that has not arrived when its repository is made.
 */
#include <gtest/gtest.h>

#include "engine/preferences.hpp"
#include "engine/resources.hpp"
#include "engine/sqlite_preferences.hpp"
#include "story/character_sheet.hpp"
#include "story/gamebook_reader.hpp"
#include "story/gamebook_repository.hpp"
#include "story/persistent_storage.hpp"
#include "test_support.hpp"

namespace gloam::content {
namespace {

using character::CharacterSheet;
using PS = character::PersistentStorage;
using PSW = character::PersistentStorageWrapper;

// The small rules book, dispatched to a sheet over the real SQLite store.
class RepositoryTest : public test::GameTest {
  protected:
    // The base set-up runs first, then an in-memory database gives each test an empty store. The
    // final assertion stops a test early if the rules document cannot be read.
    void SetUp() override {
        test::GameTest::SetUp();
        engine::Preferences::install(engine::SqlitePreferences::open(":memory:"));
        repository = std::make_unique<GamebookRepository>("rules_book", &sheet);
        ASSERT_TRUE(repository->gamebook());
    }
    // What the reading screen does when it shows a section: number its links by position.
    EpisodePtr shown(const std::string& sectionId) {
        // A link's id is overwritten with its position counted from 1, so the first link becomes
        // "1" whatever the document called it. Tests that ask for a link's events by position must
        // go through here first.
        auto episode = repository->FindEpisode(sectionId);
        for (std::size_t i = 0; i < episode->links.size(); ++i)
            episode->links[i].id = std::to_string(i + 1);
        return episode;
    }
    // Counts since the log was last cleared, so rows in a loop that expect an exact number clear
    // it first.
    int errors() const { return log.count(engine::LogLevel::Error); }

    // Declared before the repository, which is given its address: members are destroyed in reverse
    // order, so the sheet outlives its user.
    CharacterSheet sheet;
    std::unique_ptr<GamebookRepository> repository;
};

// Builds an event without going through XML, so a test can give a wrong name or number of
// parameters directly.
GamebookEvent action(std::string method, std::vector<std::string> parameters) {
    GamebookEvent event;
    event.method = std::move(method);
    event.methodParameters.parameters = std::move(parameters);
    return event;
}

// Events and requirements share the base UserInteraction. Assigning through a reference to that
// base fills in the method and parameters and leaves the rest of the requirement at its defaults.
Requirement requirement(std::string method, std::vector<std::string> parameters) {
    Requirement r;
    static_cast<UserInteraction&>(r) = action(std::move(method), std::move(parameters));
    return r;
}

TEST_F(RepositoryTest, FindsSectionsExactly) {
    EXPECT_EQ(repository->FindEpisode("30")->text, "The lamp gutters. You lose ###X### HP.");
    EXPECT_EQ(repository->GetEpisodeBySectionId("31")->number, "31");
    // "3" is the beginning of "30" and "31" and still misses, as does the empty string.
    for (const char* missing : {"3", "30 ", ""}) {
        const auto episode = repository->FindEpisode(missing);
        EXPECT_FALSE(episode->number.has_value()) << missing;
        EXPECT_TRUE(episode->links.empty());
    }
}

// A repository without a document stays usable: lookups give empty sections instead of null, and a
// document set later is picked up by the next lookup.
TEST_F(RepositoryTest, WithoutADocumentEverySectionIsEmpty) {
    GamebookRepository none("no_such_book", &sheet);
    EXPECT_EQ(none.gamebook(), nullptr);
    EXPECT_TRUE(log.contains("no_such_book"));
    const auto episode = none.FindEpisode("30");
    EXPECT_FALSE(episode->number.has_value());
    EXPECT_FALSE(episode->text.has_value());
    none.SetGamebook("rules_book");
    EXPECT_EQ(none.FindEpisode("30")->number, "30");
}

// Passing no link id selects the section's own events, while an id selects the events of that
// link. An unknown id and a link without events both give an empty list, and running an empty list
// counts as success with nothing logged.
TEST_F(RepositoryTest, EventsOfTheSectionOrOfOneOfItsLinks) {
    const auto before = repository->FindEpisode("30");
    EXPECT_TRUE(repository->GetEvents(*before, "2").empty())
        << "the document's ids are not positions";
    ASSERT_EQ(repository->GetEvents(*before, "table").size(), 2u);
    const auto episode = shown("30");
    const auto own = repository->GetEvents(*episode, std::nullopt);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].method, "ChangeStats");
    const auto second = repository->FindAllEventsByEpisode(*episode, "2");
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].method, "AddItem");
    EXPECT_EQ(second[1].method, "RemoveItem");
    EXPECT_TRUE(repository->GetEvents(*episode, "4").empty()) << "a link without events";
    const auto none = repository->GetEvents(*episode, "9");
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(repository->ExecuteEvents(none));
    EXPECT_EQ(errors(), 0);
}

// HP goes from 5 to 3, so the change is applied to the stored value, and the lighter added by the
// same list is there as well.
TEST_F(RepositoryTest, SectionEventsRunInOrderAgainstTheStore) {
    PSW::setHP(5);
    const auto episode = shown("30");
    EXPECT_TRUE(repository->ExecuteEvents(repository->GetEvents(*episode, std::nullopt)));
    EXPECT_EQ(PSW::getHP(), 3);
    EXPECT_EQ(PSW::GetItems(), "lighter");
}

// The reader keeps the line breaks around "-2", so the number conversion has to accept them: 5 - 2
// leaves 3. The two bullet events have a blank list and one with a comment, and both must count as
// no parameters, or AddBullet would be refused for being given one.
TEST_F(RepositoryTest, PrettyPrintedActionsRunAsWritten) {
    auto read = readGamebook(R"(<gamebook><episode><number>40</number>
      <event>
        <action>ChangeStats</action>
        <parameters>
          <parameter>HP</parameter>
          <parameter>
            -2
          </parameter>
        </parameters>
      </event>
      <event><action>AddBullet</action><parameters> </parameters></event>
      <event><action>AddBullet</action><parameters>
        <!-- no parameter -->
      </parameters></event>
    </episode></gamebook>)");
    ASSERT_TRUE(read.gamebook) << read.error;
    // Takes the gamebook over, which leaves read.gamebook null.
    GamebookRepository pretty(std::move(read.gamebook), &sheet);
    PSW::setHP(5);
    PSW::setBullets(0);
    EXPECT_TRUE(pretty.ExecuteEvents(pretty.GetEvents(*pretty.FindEpisode("40"), std::nullopt)));
    EXPECT_EQ(PSW::getHP(), 3);
    EXPECT_EQ(PSW::getBullets(), 2);
    EXPECT_EQ(errors(), 0);
}

// Events are not gathered up and applied together: each one works on what the one before it
// stored. That is why an item can be taken and dropped within one list.
TEST_F(RepositoryTest, EachEventSeesTheStoreAsThePreviousLeftIt) {
    const auto episode = shown("30");
    repository->ExecuteEvents(repository->GetEvents(*episode, "2"));
    EXPECT_EQ(PSW::GetItems(), "") << "the knife was taken, then dropped";
    repository->ExecuteEvents(repository->GetEvents(*episode, "3"));
    EXPECT_EQ(PSW::getBullets(), 3) << "four bullets, never merged, held to the limit";
    PSW::setBullets(0);
    repository->ExecuteEvents(std::vector<GamebookEvent>{
        action("AddItem", {"bullets"}), action("RemoveItem", {"knife"}),
        action("ChangeStats", {"Strength", "2"}), action("ChangeStats", {"Strength", "-5"})});
    EXPECT_EQ(PSW::getBullets(), 2) << "the rebuilt list picked the bullets up again";
    // Strength is not held at zero: 2 and then -5 leave -3.
    EXPECT_EQ(PSW::getStrength(), -3);
    EXPECT_EQ(errors(), 0);
}

// The answers come as one truth per requirement, in document order. A false first answer does not
// end the evaluation, so with a codeword but no knife the list is false, true and not just false.
// The link is open when all of them are true.
TEST_F(RepositoryTest, EveryRequirementIsEvaluated) {
    const auto episode = shown("30");
    const EpisodeLink& door = episode->links[0];
    const struct {
        bool knife;
        bool codeword;
        std::vector<bool> truths;
    } cases[] = {
        {false, false, {false, false}},
        {true, false, {true, false}},
        {false, true, {false, true}},
        {true, true, {true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "knife " << c.knife << ", codeword " << c.codeword);
        // Empties the store so that a knife or codeword from an earlier row cannot satisfy this
        // one.
        engine::Preferences::store().deleteAll();
        if (c.knife) sheet.AddItem("knife");
        if (c.codeword) sheet.AddCodeWord("chandelier");
        EXPECT_EQ(repository->GetListOfSuccessFailedRequirements(door), c.truths);
        EXPECT_EQ(repository->isRequirementMet(door), c.knife && c.codeword);
        EXPECT_EQ(repository->isRequirementMet(door), c.knife && c.codeword) << "evaluated twice";
    }
    // A link without requirements gives an empty list and counts as met.
    EXPECT_TRUE(repository->GetListOfSuccessFailedRequirements(episode->links[3]).empty());
    EXPECT_TRUE(repository->isRequirementMet(episode->links[3]));
    EXPECT_EQ(errors(), 0);
}

// Asking a question must not alter the story: the same link is evaluated twice with equal answers,
// and the dice stored for section 17 are still 2 and 3 afterwards. HP 4 checked against 4 with
// "greater" is true, so that word includes equality.
TEST_F(RepositoryTest, RequirementsChangeNothing) {
    PSW::setHP(4);
    PS::setActiveEpisode("17");
    PSW::SetDiceResult("17", {2, 3});
    EpisodeLink link;
    link.requirements = {requirement("RollAbilityCheck", {"Strength", "4", "greater"}),
                         requirement("SaveThrowCheck", {"Will", "1", "greater"}),
                         requirement("CheckStats", {"HP", "4", "greater"})};
    const auto first = repository->GetListOfSuccessFailedRequirements(link);
    EXPECT_EQ(repository->GetListOfSuccessFailedRequirements(link), first);
    EXPECT_EQ(first, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(PSW::GetDiceResult(), "17,2,3");
}

// Each way an action can break the document rules: logged once, the rest of the list skipped.
TEST_F(RepositoryTest, FailingEventsEndTheirList) {
    const struct {
        // Method names are compared with their case, so "addItem" is unknown. An empty parameter
        // still counts as one. Numbers must be used up to their last character, which rules out
        // "2x", and a value too large for the integer type is reported as not a number.
        GamebookEvent broken;
        const char* reason;
    } cases[] = {
        {action("NoSuchRule", {"x"}), "no rules operation"},
        {action("addItem", {"knife"}), "no rules operation"},
        {action("AddItem", {"knife", "1"}), "takes 1 parameter, the action gives 2"},
        {action("AddBullet", {""}), "takes 0 parameters, the action gives 1"},
        {action("ChangeStats", {"HP"}), "takes 2 parameters, the action gives 1"},
        {action("ChangeStats", {"HP", "2x"}), "valueStr is not a number: \"2x\""},
        {action("CheckGunEmpty", {"99999999999"}), "bulletsQty is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.broken.method);
        engine::Preferences::store().deleteAll();
        log.clear();
        // The broken action stands between two codewords. "before" must remain, as earlier effects
        // are not undone, and "after" must be missing, as the list ends at the failure.
        const std::vector<GamebookEvent> list = {action("AddCodeWord", {"before"}), c.broken,
                                                 action("AddCodeWord", {"after"})};
        // The second argument names the section for the log line; the next test leaves it out.
        EXPECT_FALSE(repository->ExecuteEvents(list, std::string("58")));
        EXPECT_EQ(PS::GetCodeWords(), "before");
        ASSERT_EQ(errors(), 1);
        const std::string& line = log.lines().back().text;
        EXPECT_NE(line.find("section \"58\""), std::string::npos) << line;
        EXPECT_NE(line.find("\"" + c.broken.method + "\""), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
}

// With no section passed, the log line takes the active one from the store. The codeword "cellar"
// shows that the events before the bad one took effect, while Will keeps its 4 because "-1x" is
// refused before anything is changed.
TEST_F(RepositoryTest, AFailingEventFromTheDocumentNamesTheActiveSection) {
    PS::setActiveEpisode("31");
    PSW::setWill(4);
    EXPECT_FALSE(repository->ExecuteEvents(repository->GetEvents(*shown("31"), std::nullopt)));
    EXPECT_EQ(PS::GetCodeWords(), "cellar");
    EXPECT_EQ(PSW::getWill(), 4);
    ASSERT_EQ(errors(), 1);
    EXPECT_TRUE(log.contains("section \"31\", action \"ChangeStats\""));
    EXPECT_TRUE(log.contains("\"-1x\""));
}

// A failure, unlike a plain false, stops the evaluation. The list then holds the answers so far
// and one false for the broken requirement, so three requirements give two entries here and the
// link counts as not met.
TEST_F(RepositoryTest, FailingRequirementsEndTheEvaluationAndGreyTheLink) {
    sheet.AddItem("knife");
    const struct {
        Requirement broken;
        const char* reason;
    } cases[] = {
        {requirement("CheckKnife", {"1"}), "no rules operation"},
        {requirement("CheckItem", {"knife"}), "takes 2 parameters, the action gives 1"},
        {requirement("AddItem", {"lighter"}), "needs a truth, the operation gives nothing"},
        {requirement("RollAbility", {"Strength"}), "needs a truth, the operation gives number"},
        {requirement("CheckStats", {"HP", "", "greater"}), "value is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.broken.method);
        log.clear();
        EpisodeLink link;
        // The last requirement would store a codeword if it were reached, so an empty codeword
        // list proves that it was not.
        link.requirements = {requirement("CheckItem", {"knife", "1"}), c.broken,
                             requirement("AddCodeWord", {"never"})};
        EXPECT_EQ(repository->GetListOfSuccessFailedRequirements(link, std::string("12")),
                  (std::vector<bool>{true, false}));
        EXPECT_FALSE(repository->isRequirementMet(link, std::string("12")));
        // The list and the overall answer are worked out separately, so the same failure is logged
        // once by each call.
        EXPECT_EQ(errors(), 2) << "one line per evaluation";
        EXPECT_TRUE(log.contains(c.reason));
        EXPECT_TRUE(log.contains("section \"12\""));
        EXPECT_EQ(PSW::GetItems(), "knife") << "an event named as a requirement is not run";
        EXPECT_EQ(PS::GetCodeWords(), "");
    }
}

// A sheet of the common base type that offers none of the rules operations.
class NotTheRulesSheet : public character::BaseCharacterSheet {};

TEST_F(RepositoryTest, WithoutTheRulesSheetEveryActionFails) {
    NotTheRulesSheet other;
    const std::vector<GamebookEvent> list = {action("AddBullet", {})};
    EpisodeLink link;
    link.requirements = {requirement("isHeroDead", {})};
    // The list type is spelled out because a null pointer and the address of another class have no
    // common type to deduce.
    for (character::BaseCharacterSheet* sheetInUse :
         std::initializer_list<character::BaseCharacterSheet*>{nullptr, &other}) {
        log.clear();
        repository->SetSheet(sheetInUse);
        EXPECT_FALSE(repository->ExecuteEvents(list));
        EXPECT_FALSE(repository->isRequirementMet(link));
        EXPECT_EQ(errors(), 2);
    }
    EXPECT_EQ(PSW::getBullets(), 0);
    // Going back to the real sheet shows that the earlier failures left nothing behind in the
    // repository. It also drops the pointer to the local sheet, which is destroyed before the
    // repository is.
    repository->SetSheet(&sheet);
    EXPECT_TRUE(repository->ExecuteEvents(list));
    EXPECT_EQ(PSW::getBullets(), 1);
}

// The stored language name is matched exactly, so "english" gives no file name, just as an empty
// store does. The repository is still made in that case, with its sheet but without a gamebook.
TEST_F(RepositoryTest, TheStoredLanguageNamesTheDocument) {
    EXPECT_FALSE(GamebookRepository::StoredLanguageFileName().has_value());
    EXPECT_TRUE(log.contains("no language is stored"));
    const struct {
        const char* language;
        std::optional<std::string> file;
    } cases[] = {{"English", "gloamreach_en_GB"},
                 {"French", "gloamreach_fr_FR"},
                 {"Bulgarian", "gloamreach_bg_BG"},
                 {"english", std::nullopt}};
    for (const auto& c : cases) {
        PS::SetLanguage(c.language);
        EXPECT_EQ(GamebookRepository::StoredLanguageFileName(), c.file) << c.language;
    }
    // Relies on the last row of the table having left "english" in the store; a usable language
    // put after it would change what is tested from here on.
    auto stored = GamebookRepository::ForStoredLanguage(&sheet);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->gamebook(), nullptr);
    EXPECT_EQ(stored->sheet(), &sheet);
    repository->SetGamebookOfStoredLanguage();
    EXPECT_EQ(repository->gamebook(), nullptr) << "an unusable language drops the document";
}

}  // namespace
}  // namespace gloam::content

namespace gloam::content {
namespace {

// In the page a story may still be on its way when the reading screens' repository is made:
// it is asked for then, and read at its first use, once it has arrived.
class ArrivingStory final : public engine::RemoteFiles {
  public:
    // Keeps each requested path in order, so a test can see both what was asked for and how often.
    std::vector<std::string> requests;
    // Claims to have the rules book and nothing else, which is what makes it a story on its way
    // and not a missing one.
    bool lists(const std::string& relative) const override { return relative == "rules_book.xml"; }
    bool pictureSize(const std::string&, int&, int&) const override { return false; }
    void request(const std::string& relative) override { requests.push_back(relative); }
};

class RepositoryOnDemandTest : public test::GameTest {
  protected:
    // The remote site is shared by the whole program, so it is taken away before the base
    // clean-up; otherwise later tests would go on asking this one.
    void TearDown() override {
        engine::Resources::setRemote(nullptr);
        test::GameTest::TearDown();
    }
    test::TempFolder root;
};

TEST_F(RepositoryOnDemandTest, AStoryOnItsWayIsReadAtItsFirstUseOnceItHasArrived) {
    // The temporary folder does not hold the book yet, so the local lookup fails and the remote
    // site is consulted.
    engine::Resources::setRoot(root.path());
    auto site = std::make_shared<ArrivingStory>();
    engine::Resources::setRemote(site);
    CharacterSheet sheet;
    GamebookRepository repository("rules_book", &sheet);
    // Making the repository is enough to send the request, and it is sent once, with the file
    // ending added to the name.
    EXPECT_EQ(site->requests, std::vector<std::string>{"rules_book.xml"});
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << "a story on its way is no failure";

    // Plays the part of the download finishing; the repository is not told about it.
    std::filesystem::copy_file(test::fixturesFolder() / "rules_book.xml",
                               root.path() / "rules_book.xml");
    // This lookup is what reads the document, so it has to come after the copy.
    EXPECT_EQ(repository.FindEpisode("31")->number, "31");
    ASSERT_NE(repository.gamebook(), nullptr);
}

}  // namespace
}  // namespace gloam::content
