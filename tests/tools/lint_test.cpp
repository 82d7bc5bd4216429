#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "lint/explore.hpp"
#include "lint/lint.hpp"
#include "lint/screen_resources.hpp"
#include "lint/story_map.hpp"
#include "test_support.hpp"
#include "text/resource_table.hpp"

namespace gloam::lint {
namespace {

class LintTest : public test::GameTest {
  protected:
    Report lint(const std::string& fixture, std::vector<std::string> languages = {"English"}) {
        Options options;
        options.assets = test::fixturesFolder() / "lint" / fixture;
        options.languages = std::move(languages);
        std::ostringstream summary;
        return lintAssets(options, summary);
    }
};

TEST_F(LintTest, EveryKindOfBrokenDocumentIsReported) {
    const Report report = lint("broken");
    const char* expected[] = {
        "section id '2' is used twice",
        "section id 'Items' is also a key of the save",
        "Teleport() names no rules operation",
        "AddItem(knife, 2) takes 1 parameters, not 2",
        "parameter 2 'two' is not a number",
        "parameter 1 'Luck' is no statistic",
        "parameter 2 '3d6' is no damage kind",
        "parameter 1 'sword' is no item of the catalogue",
        "AddItem(knife) gives no truth and cannot be a requirement",
        "parameter 3 'Greater' is neither 'greater' nor 'less'",
        "leads to '404', which is no section",
        "section 'orphan' cannot be reached",
        "section '5' has no links and is neither a death nor the ending",
        "shows ###GUNSHOT### but its own events waste no bullets",
        "must lead to \"Character Creation\"",
        "death section '6' needs an open link to \"Main Menu\"",
        "the story needs a section '96'",
        "no path writes down the codeword 'chandelier'",
        "unknown markup tag [blink]",
        "slug 'quit' is missing",
        "slug 'back' has no text",
        "slug 'error' must be \"Error\" in English",
        "slug 'help' names the section 'Nowhere'",
        "slug 'codeword_ferryman' is missing: the character sheet names the codeword",
        "section id '7#2' holds '#' or ','",
        "section id '8,1' holds '#' or ','",
    };
    for (const char* message : expected)
        EXPECT_TRUE(report.mentions(message)) << message;
    EXPECT_FALSE(report.mentions("shows ###X###")) << "the section takes random damage";
    EXPECT_FALSE(report.mentions("unknown markup tag [b]"));
}

// Every picture, font and sound of the screens' table is looked for, a language's pictures in each
// language; only what is missing is reported.
TEST_F(LintTest, ScreenResourcesThatTheAssetsLackAreReported) {
    test::TempFolder assets;
    const auto put = [&](const std::string& path, const char* extension) {
        const auto file = assets.path() / (path + extension);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "";
    };
    const std::vector<std::string> languages = {"English", "French"};
    for (const auto& entry : text::screenResources()) {
        const char* extension = entry.kind == engine::ResourceKind::Font    ? ".ttf"
                                : entry.kind == engine::ResourceKind::Audio ? ".ogg"
                                                                            : ".png";
        if (entry.perLanguage)
            put(entry.path + std::string("English"), extension);
        else if (entry.numbered > 0)
            for (int k = 1; k < entry.numbered; ++k)
                put(entry.path + std::to_string(k), extension);
        else if (std::string(entry.path) != text::res::kMusic)
            put(entry.path, extension);
    }
    Report report;
    checkScreenResources(assets.path(), languages, report);
    std::ostringstream findings;
    report.print(findings);
    EXPECT_TRUE(report.mentions("the screens use this sound")) << findings.str();
    for (const char* path : {"Audio/music_loop", "Sprites/logo_French", "Sprites/Dice/die6"})
        EXPECT_NE(findings.str().find(path), std::string::npos) << path << " is missing";
    EXPECT_EQ(findings.str().find("Sprites/logo_English"), std::string::npos)
        << "what the assets hold is not reported:\n"
        << findings.str();
    const int perLanguage = 4;  // the logo, the dice button and the two figures
    EXPECT_EQ(report.errors(), 1 + perLanguage + 1) << findings.str();
}

TEST_F(LintTest, FindingsNameTheFileAndLine) {
    const Report report = lint("broken");
    std::ostringstream out;
    report.print(out);
    EXPECT_NE(out.str().find("gloamreach_en_GB.xml:8: error: section '1': Teleport()"),
              std::string::npos)
        << out.str();
}

TEST_F(LintTest, DocumentsThatAreNotWellFormedAreErrorsAtTheirLine) {
    const Report report = lint("malformed");
    std::ostringstream out;
    report.print(out);
    const char* expected[] = {
        "gloamreach_en_GB.xml:6: error: the game cannot load this document: not well-formed XML: "
        "the entity &nbsp; is not declared",
        "Languages/en_GB.xml:7: error: the game cannot load this language file: not well-formed "
        "XML: a second root element <language> after <language>",
    };
    for (const char* finding : expected)
        EXPECT_NE(out.str().find(finding), std::string::npos) << finding << "\n" << out.str();
}

// English shows typographic quotes; square-bracket markup, XML syntax and the other languages'
// own conventions are no concern of this check.
TEST_F(LintTest, StraightQuotesInEnglishTextsAreWarned) {
    const Report report = lint("quotes", {"English", "French"});
    std::ostringstream out;
    report.print(out);
    const struct {
        const char* finding;
        bool expected;
    } cases[] = {
        {"gloamreach_en_GB.xml:8: warning: section '1' shows a straight quote (\") in "
         "\"\"Welcome back,\" she",
         true},
        {"warning: section '1', link 1 shows a straight quote (')", true},
        {"section '3' shows a straight quote (')", true},
        {"en_GB.xml:3: warning: slug 'quit_content' shows a straight quote (')", true},
        {"section 'Awakening' shows a straight quote", false},
        {"section '2' shows", false},
        {"section '2', link 1 shows", false},
        {"slug 'credits_body' shows a straight quote", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(out.str().find(c.finding) != std::string::npos, c.expected) << c.finding << "\n"
                                                                              << out.str();
    for (const auto& finding : report.items())
        EXPECT_FALSE(finding.file.find("fr_FR") != std::string::npos &&
                     finding.message.find("straight quote") != std::string::npos)
            << "French writes its own quotes: " << finding.message;
}

TEST_F(LintTest, TranslationsMustKeepTheStructure) {
    const Report report = lint("cross", {"English", "French"});
    EXPECT_TRUE(report.mentions("section '1', link 2 leads to '100', not '2'"));
    EXPECT_TRUE(report.mentions("CheckItem(lighter, 1) where"));
    EXPECT_FALSE(report.mentions("the intro section must stand")) << "intro ids map by language";
}

TEST_F(LintTest, ExplorationFindsStrandedPlayersAndEndings) {
    Report loadReport;
    auto doc = loadStory(test::fixturesFolder() / "lint" / "stranded", "English", loadReport);
    ASSERT_TRUE(doc);
    const auto result = explore(*doc, 300, 7);
    EXPECT_EQ(result.playthroughs, 300);
    EXPECT_GT(result.endings.at("100"), 0);
    ASSERT_TRUE(result.stranded.contains("2"))
        << "a Will roll above the statistic strands the player";
    EXPECT_EQ(result.endings.at("100") + result.stranded.at("2"), 300);
    Report report;
    reportExploration(*doc, result, report);
    EXPECT_TRUE(report.mentions("every link of section '2' was disabled"));
}

TEST_F(LintTest, StoryMapMarksChecksAndEnding) {
    Report loadReport;
    auto doc = loadStory(test::fixturesFolder() / "lint" / "stranded", "English", loadReport);
    ASSERT_TRUE(doc);
    std::ostringstream dot;
    writeStoryMap(*doc, dot);
    const std::string map = dot.str();
    EXPECT_NE(map.find("digraph story"), std::string::npos);
    EXPECT_NE(map.find("SaveThrow(Will, 0)"), std::string::npos);
    EXPECT_NE(map.find("\"2\" -> \"100\" [label=\"CheckItem(knife, 1)\""), std::string::npos)
        << map;
    EXPECT_NE(map.find("#7FA36B"), std::string::npos) << "the ending is marked";
}

}  // namespace
}  // namespace gloam::lint
