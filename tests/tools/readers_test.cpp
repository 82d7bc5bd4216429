/*
 * Drives the simulated readers that walk a story, from the choice of one link up to the finished
 * lint command. Hand-made links and a fixed random source first pin down how a reader chooses,
 * what a caption costs and how finished playthroughs are tallied. The same readers then explore a
 * small fixture story loaded from disk, where their figures must agree with the endings counted.
 * The last test runs the lint executable in a shell and judges it by its exit code and printed
 * text alone.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "lint/explore.hpp"
#include "lint/readers.hpp"
#include "lint/rules_used.hpp"
#include "test_support.hpp"

namespace gloam::lint {
namespace {

// The empty third field means the link asks for nothing, so a careful reader can judge it just by
// its caption's cost and by whether it leads into a death.
OpenLink plain(std::string target, std::string caption = "Go on", bool death = false) {
    return {std::move(target), std::move(caption), {}, death};
}

// Wraps the method and its parameters as a single requirement and fixes the death flag to false,
// so the cases that use it differ in requirement and cost alone.
OpenLink asking(std::string target, std::string method, std::vector<std::string> parameters,
                std::string caption = "Use it") {
    return {
        std::move(target), std::move(caption), {{std::move(method), std::move(parameters)}}, false};
}

// `expected` is a position in `links`, not a section number; two links may share a target, as the
// three to section 16 do, and still be told apart.
struct ChoiceCase {
    const char* name;
    ReaderKind kind;
    std::vector<OpenLink> links;
    ReaderKnows knows;
    std::size_t expected;
};

// The random source of these cases always gives its last index, so a tie shows as the last
// candidate the rules left.
TEST(Readers, EachKindTakesTheLinkItsRulesName) {
    // Items come first and codewords second; the two lists are matched by different requirements,
    // CheckItem and CheckTwoItems against the first, CheckCodeWord against the second.
    const ReaderKnows knife{{"knife", "lighter"}, {"saltmark"}};
    const ReaderKnows gun{{"gun"}, {}};
    // Order of the careful rules, traced: "bellrope" with "0" asks for a codeword to be missing,
    // so it earns no preference and the costs decide, 4 against 1, giving index 1. The gun's check
    // has no item among its parameters; were it not tied to the gun, both links would be free and
    // the tie would fall to index 1 instead of 0.
    const ChoiceCase cases[] = {
        {"first takes the first even into a death",
         ReaderKind::First,
         {plain("6", "Walk in", true), plain("16")},
         {},
         0},
        {"random takes what the source draws",
         ReaderKind::Random,
         {plain("6", "Walk in", true), plain("16"), plain("17")},
         {},
         2},
        {"careful shuns a death",
         ReaderKind::Careful,
         {plain("16"), plain("6", "Walk in", true)},
         {},
         0},
        {"careful takes a death when nothing else is open",
         ReaderKind::Careful,
         {plain("6", "Walk in", true), plain("93", "Look", true)},
         {},
         1},
        {"careful plays the item it carries over a free link",
         ReaderKind::Careful,
         {plain("30"), asking("33", "CheckItem", {"knife", "1"})},
         knife,
         1},
        {"careful plays the codeword it knows",
         ReaderKind::Careful,
         {asking("52", "CheckCodeWord", {"saltmark", "1"}), plain("52", "Row (lose 2 HP)")},
         knife,
         0},
        {"a requirement of absence names nothing held",
         ReaderKind::Careful,
         {asking("71", "CheckCodeWord", {"bellrope", "0"}, "Wait (lose 4 Psych)"),
          plain("87", "Climb (lose 1 HP)")},
         knife,
         1},
        {"both items of a pair count",
         ReaderKind::Careful,
         {plain("91"), asking("89", "CheckTwoItems", {"lighter", "journal", "1"})},
         knife,
         1},
        {"the gun's load check names the gun",
         ReaderKind::Careful,
         {asking("45", "CheckGunEmpty", {"1"}, "Shoot him"), plain("47", "Rush him")},
         gun,
         0},
        {"careful takes the cheapest stated cost",
         ReaderKind::Careful,
         {plain("16", "Shove (lose 4 HP)"), plain("16", "Bite (lose 2 HP)"),
          plain("16", "Run (lose 3 Psych)")},
         {},
         1},
        {"a free link is cheapest, ties go to the source",
         ReaderKind::Careful,
         {plain("40"), plain("40", "Shove (lose 2 HP)"), plain("41")},
         {},
         2},
        {"a single link is taken without a draw", ReaderKind::Careful, {plain("100")}, {}, 0},
    };
    for (const auto& c : cases) {
        // The draw picks among the candidates left, not among all links. With costs 0, 2 and 0 the
        // candidates are links 0 and 2, the count is 2, the draw gives 1, and the second candidate
        // is link 2.
        const auto last = [](std::size_t count) { return count - 1; };
        EXPECT_EQ(chooseLink(c.kind, c.links, c.knows, last), c.expected) << c.name;
    }
}

TEST(Readers, CostsAreReadFromTheCaption) {
    // A cost needs a number in the bracketed phrase. The word "Lose" in running text and a bracket
    // with "x" for the number both read as 0, which ranks the link as free.
    const std::pair<const char*, int> cases[] = {
        {"Shove him back off the quay (lose 2 HP)", 2},
        {"Cover your ears, then go down (lose 4 Psych)", 4},
        {"Go down the keeper's stair", 0},
        {"Lose yourself in it", 0},
        {"(lose x HP)", 0},
    };
    for (const auto& [caption, cost] : cases)
        EXPECT_EQ(statedCost(caption), cost) << caption;
}

TEST(Readers, NamesRoundTripAndUnknownNamesAreRefused) {
    for (auto kind : {ReaderKind::Random, ReaderKind::First, ReaderKind::Careful})
        EXPECT_EQ(parseReaderKind(readerName(kind)), kind);
    // Matching is case-sensitive, and an empty name is refused rather than read as some default
    // reader.
    EXPECT_FALSE(parseReaderKind("Careful"));
    EXPECT_FALSE(parseReaderKind(""));
}

TEST(Readers, FiguresTellWinsDeathsByCauseAndLastSections) {
    ReaderFigures figures;
    // The arguments are the ending reached, whether it was a death, and the section the reader
    // stood in before it. The seven records make three wins, three deaths and one playthrough
    // without an ending.
    figures.record("100", false, "99");
    figures.record("100", false, "41");
    figures.record("100", false, "99");
    figures.record("10", true, "99");
    figures.record("20", true, "90");
    figures.record("93", true, "88");
    // No ending at all counts as unfinished, neither a win nor a death, yet it still adds to the
    // playthroughs.
    figures.record(std::nullopt, false, "2");
    // Each call stands for one playthrough's comma-separated codewords. An empty list must add no
    // entry under an empty name, which the size of 2 below checks.
    figures.noteCodewords("mercy,saltmark,mercy");
    figures.noteCodewords("");
    figures.noteCodewords("saltmark");
    EXPECT_EQ(figures.codewordsHeld.at("saltmark"), 2);
    EXPECT_EQ(figures.codewordsHeld.at("mercy"), 1) << "a codeword written twice counts once";
    EXPECT_EQ(figures.codewordsHeld.size(), 2u);
    EXPECT_EQ(figures.playthroughs, 7);
    EXPECT_EQ(figures.wins, 3);
    EXPECT_EQ(figures.deaths(), 3);
    EXPECT_EQ(figures.unfinished, 1);
    EXPECT_EQ(figures.deathsByCause.at("HP"), 1);
    EXPECT_EQ(figures.deathsByCause.at("Psych"), 1);
    EXPECT_EQ(figures.deathsByCause.at("story"), 1);
    EXPECT_EQ(figures.deathsBySection.at("88"), 1);
    EXPECT_EQ(figures.lastBeforeWin.at("99"), 2);
    std::ostringstream out;
    figures.print(out, "careful");
    // The share is taken of all playthroughs, the unfinished one included: 3 of 7 is 42.9%.
    EXPECT_NE(out.str().find("reader careful: 7 playthroughs, wins 3 (42.9%)"), std::string::npos)
        << out.str();
    // Here the share is of the wins, not of the playthroughs: 2 of 3 and 1 of 3, with the more
    // frequent section printed first.
    EXPECT_NE(out.str().find("99 2 (66.7%) 41 1 (33.3%)"), std::string::npos) << out.str();
}

class ReadersOnAStory : public test::GameTest {};

// In the fixture section 1's first link wins and its second strands the reader at 2.
TEST_F(ReadersOnAStory, TheFirstReaderOnlyEverTakesTheFirstOpenLink) {
    Report loadReport;
    auto doc = loadStory(test::fixturesFolder() / "lint" / "stranded", "English", loadReport);
    ASSERT_TRUE(doc);
    const auto first = explore(*doc, 200, 3, ReaderKind::First);
    EXPECT_EQ(first.figures.playthroughs, 200);
    // Wins and unfinished playthroughs fill all 200, which leaves no room for a death in this
    // fixture.
    EXPECT_EQ(first.figures.wins + first.figures.unfinished, 200);
    // `at` throws when no playthrough reached section 100, so the test also fails if the ending is
    // missing altogether.
    EXPECT_EQ(first.figures.wins, first.endings.at("100"));
    const auto random = explore(*doc, 200, 3, ReaderKind::Random);
    EXPECT_EQ(random.figures.wins, random.endings.at("100"));
}

TEST_F(ReadersOnAStory, RulesTheStoryNeverUsesAreNotedNotWarned) {
    Report loadReport;
    auto doc = loadStory(test::fixturesFolder() / "lint" / "stranded", "English", loadReport);
    ASSERT_TRUE(doc);
    const auto unused = unusedRules(*doc);
    // Entries are matched as whole strings. One of them names a kind of damage rather than a
    // method, so the list is finer than method names.
    for (const char* rule : {"ChangeStatsAtRandom", "Shoot", "damage kind 1d5", "RollAbility"})
        EXPECT_NE(std::find(unused.begin(), unused.end(), rule), unused.end()) << rule;
    for (const char* used : {"SaveThrow", "SaveThrowCheck", "CheckItem", "GetDamageBySection"})
        EXPECT_EQ(std::find(unused.begin(), unused.end(), used), unused.end()) << used;
    Report report;
    noteUnusedRules(*doc, report);
    EXPECT_TRUE(report.mentions("never uses the rule damage kind 1d5"));
    // An unused rule must not raise the warning or error count, since a story is free to leave
    // rules out.
    EXPECT_EQ(report.warnings(), 0);
    EXPECT_EQ(report.errors(), 0);
    EXPECT_GT(report.notes(), 0);
}

// The lint's own command line: each reader named prints its figures; an unknown one is refused.
TEST(ReadersOnTheCommandLine, EachNamedReaderReportsAndAnUnknownOneIsAUsageError) {
    test::TempFolder out;
    // Returns the exit code together with everything the program printed, so one run can be
    // checked for both.
    const auto run = [&](const std::string& flags) {
        const auto file = out.path() / "out.txt";
        // The paths are quoted because they may hold spaces. `2>&1` has to follow the redirection
        // to the file; placed before it, the error output would not go there.
        const std::string command = std::string("\"") + GLOAM_LINT_EXE + "\" --assets \"" +
                                    (test::fixturesFolder() / "lint" / "stranded").string() +
                                    "\" --languages English " + flags + " > \"" + file.string() +
                                    "\" 2>&1";
        // `std::system` gives a wait status, not an exit code, so it is unpacked below; a run that
        // did not exit normally becomes -1, which matches neither code expected here.
        const int status = std::system(command.c_str());
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return std::pair{WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
    };
    const auto [code, text] = run("--explore 50 --reader first,careful");
    EXPECT_NE(text.find("reader first: 50 playthroughs"), std::string::npos) << text;
    EXPECT_NE(text.find("reader careful: 50 playthroughs"), std::string::npos) << text;
    EXPECT_EQ(text.find("reader random"), std::string::npos) << "only the readers named play";
    EXPECT_NE(text.find("note: the story never uses the rule damage kind 1d5"), std::string::npos)
        << text;
    EXPECT_EQ(code, 1) << "the fixture strands players: an error";
    // Exit code 2 marks a wrong command line and stays distinct from 1, which reports errors found
    // in the story.
    const auto [wrongCode, wrong] = run("--explore 5 --reader hasty");
    EXPECT_EQ(wrongCode, 2);
    EXPECT_NE(wrong.find("unknown reader 'hasty'"), std::string::npos) << wrong;
}

}  // namespace
}  // namespace gloam::lint
