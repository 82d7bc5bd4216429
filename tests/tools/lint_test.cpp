/*
 * Holds the lint to its findings, on fixture folders with known mistakes and on asset folders
 * built by the tests. Most cases run the whole lint through LintTest::lint; the resource cases
 * fill a ResourceFolder and run checkScreenResources alone, and the last two load one story and
 * explore or draw it. A message is looked up in the report itself where its wording is enough, and
 * in the printed report where file and line matter too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "lint/explore.hpp"
#include "lint/font_cmap.hpp"
#include "lint/font_coverage.hpp"
#include "lint/lint.hpp"
#include "lint/screen_resources.hpp"
#include "lint/story_map.hpp"
#include "story/info.hpp"
#include "story/item_manager.hpp"
#include "test_support.hpp"
#include "text/font_choices.hpp"
#include "text/resource_table.hpp"

namespace gloam::lint {
namespace {

class LintTest : public test::GameTest {
  protected:
    // Runs the whole lint on one folder under fixtures/lint. The faces come from the shipped
    // assets unless a test passes another folder, so the fixtures need no fonts of their own. The
    // summary text is thrown away; only the report is returned.
    Report lint(const std::string& fixture, std::vector<std::string> languages = {"English"},
                std::filesystem::path fonts = test::sourceAssetsFolder()) {
        Options options;
        options.assets = test::fixturesFolder() / "lint" / fixture;
        options.fonts = std::move(fonts);
        options.languages = std::move(languages);
        std::ostringstream summary;
        return lintAssets(options, summary);
    }
};

// One fixture holds all the mistakes, and each must be reported in the same run, so an early
// finding must not stop the later checks. The fragments are looked up in any order, and further
// findings do not fail the test.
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
    // The two negative checks guard against false alarms: random damage explains the ###X### text,
    // and [b] is known markup, unlike [blink].
    EXPECT_FALSE(report.mentions("shows ###X###")) << "the section takes random damage";
    EXPECT_FALSE(report.mentions("unknown markup tag [b]"));
}

// An assets folder for the resource checks: a real file of each kind (from the shipped assets)
// copied to resource paths.
class ResourceFolder {
  public:
    // Takes a resource path without its extension and adds the one that fits the kind, .webp being
    // the choice for whatever is neither font nor sound. The copied sample is the same for every
    // path of a kind, so these files suit checks of presence and format, not of content.
    void put(const std::string& path, engine::ResourceKind kind) {
        const char* extension = kind == engine::ResourceKind::Font    ? ".ttf"
                                : kind == engine::ResourceKind::Audio ? ".ogg"
                                                                      : ".webp";
        const char* sample = kind == engine::ResourceKind::Font    ? "Fonts/PTSans-Regular.ttf"
                             : kind == engine::ResourceKind::Audio ? "Audio/button_click.ogg"
                                                                   : "Sprites/Dice/die1.webp";
        const auto file = folder.path() / (path + extension);
        // copy_file does not make folders, and without overwrite_existing it would fail when two
        // entries name the same path.
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(std::filesystem::path(GLOAM_SOURCE_ASSETS) / sample, file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Everything the screens and the story use, in the languages given.
    void putAll(const std::vector<std::string>& languages) {
        // A table entry stands for one file per language, for a numbered series or for a single
        // file. Numbers start at 1, so a count of 6 gives names ending in 1 to 6.
        for (const auto& entry : text::screenResources()) {
            if (entry.perLanguage)
                for (const auto& language : languages)
                    put(entry.path + language, entry.kind);
            else if (entry.numbered > 0)
                for (int k = 1; k <= entry.numbered; ++k)
                    put(entry.path + std::to_string(k), entry.kind);
            else
                put(entry.path, entry.kind);
        }
        // find gives null for a language without section pictures, which is then passed over. The
        // table holds bare names, so the gallery folder is put in front; the item pictures below
        // are full paths already.
        for (const auto& language : languages)
            if (const auto* pictures = content::Info::SECTION_IMAGES().find(language))
                for (const auto& [section, name] : *pictures)
                    put(content::Info::kGalleryFolder + name, engine::ResourceKind::Picture);
        for (const auto& item : character::kItemCatalogue)
            put(std::string(item.picture), engine::ResourceKind::Picture);
    }
    // Unlike put(), this takes the name with its extension and makes no folders, so the folder
    // must exist already. Binary mode keeps the bytes exactly as given.
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder.path() / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    // A file that is not there is passed over in silence, so a misspelt name shows only in the
    // counts the test expects.
    void remove(const std::string& name) { std::filesystem::remove(folder.path() / name); }
    // Each call starts a new report, so counts from repeated checks do not add up.
    Report check(const std::vector<std::string>& languages) {
        Report report;
        checkScreenResources(folder.path(), languages, report);
        return report;
    }
    test::TempFolder folder;
};

// Every picture, font and sound of the screens' table is looked for, a language's pictures in each
// language; only what is missing is reported.
TEST_F(LintTest, ScreenResourcesThatTheAssetsLackAreReported) {
    // The check asks for two languages while the folder is filled for English only, which makes
    // French's own pictures the missing ones.
    const std::vector<std::string> languages = {"English", "French"};
    ResourceFolder assets;
    assets.putAll({"English"});
    assets.remove(std::string(text::res::kMusic) + ".ogg");
    assets.remove(std::string(text::res::kDieFace) + "6.webp");
    // The French section pictures are the English ones, already there.
    Report report = assets.check(languages);
    std::ostringstream findings;
    report.print(findings);
    EXPECT_TRUE(report.mentions("the screens use this sound")) << findings.str();
    for (const char* path : {"Audio/music_loop", "Sprites/logo_French", "Sprites/Dice/die6"})
        EXPECT_NE(findings.str().find(path), std::string::npos) << path << " is missing";
    EXPECT_EQ(findings.str().find("Sprites/logo_English"), std::string::npos)
        << "what the assets hold is not reported:\n"
        << findings.str();
    // The total is 1 for the music, 4 for the French pictures and 1 for the sixth die face, 6 in
    // all. Another picture per language in the table raises the 4.
    const int perLanguage = 4;  // the logo, the dice button and the two figures
    EXPECT_EQ(report.errors(), 1 + perLanguage + 1) << findings.str();
}

// What the screens and the story use is opened: missing, unreadable and too large files are
// each one error naming the file and who uses it; sound ones are not reported.
TEST_F(LintTest, ResourcesThatCannotBeUsedAreReported) {
    // The full folder must give no errors at first; otherwise the single error expected of each
    // case below would prove nothing.
    ResourceFolder sound;
    sound.putAll({"English"});
    std::ostringstream clean;
    sound.check({"English"}).print(clean);
    EXPECT_EQ(sound.check({"English"}).errors(), 0) << clean.str();

    const auto* pictures = content::Info::SECTION_IMAGES().find("English");
    ASSERT_TRUE(pictures && pictures->size() > 0);
    // Any section picture will do, so the first of the table is taken; the assertion above makes
    // sure there is one.
    const std::string sectionPicture =
        std::string(content::Info::kGalleryFolder) + pictures->begin()->second + ".webp";
    // One way to spoil a full folder. The removal comes first and the writing second, and the two
    // may name different files, which lets a case replace a picture by one of another format.
    struct Case {
        const char* what;
        std::string removed;  // a file taken away first
        std::string file;     // then written with these bytes, unless empty
        std::string bytes;
        const char* says;
    };
    // The single zero byte is built with a length, because a plain literal would end at it and
    // write nothing. The knife's picture is swapped for an SVG of the same base name, whose width
    // of 5000 is refused although it is only 8 high. The damaged sound begins with the four
    // letters that open an Ogg page, so looking at the start of the file is not enough to pass it.
    const Case cases[] = {
        {"an empty picture", "", sectionPicture, std::string(1, '\0'), "its size cannot be read"},
        {"a picture that is too large", "Sprites/item_knife.webp", "Sprites/item_knife.svg",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="5000" height="8"/>)",
         "the item 'knife' shows this picture, but the game does not show it: it is 5000 x 8"},
        {"a missing picture", sectionPicture, "", "", "missing: section"},
        {"a font that is not one", "", std::string(text::res::kSerif) + ".ttf", "not a font at all",
         "this font, but it is unreadable"},
        {"a sound that is not one", "", std::string(text::res::kClick) + ".ogg", "OggS but no more",
         "this sound, but it is unreadable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceFolder assets;
        assets.putAll({"English"});
        if (!c.removed.empty()) assets.remove(c.removed);
        if (!c.file.empty()) assets.write(c.file, c.bytes);
        const Report report = assets.check({"English"});
        std::ostringstream findings;
        report.print(findings);
        // Exactly one error: the spoilt file is reported once, and the rest of the folder stays
        // without findings.
        EXPECT_EQ(report.errors(), 1) << findings.str();
        EXPECT_TRUE(report.mentions(c.says)) << findings.str();
    }
}

TEST_F(LintTest, FindingsNameTheFileAndLine) {
    const Report report = lint("broken");
    std::ostringstream out;
    report.print(out);
    EXPECT_NE(out.str().find("gloamreach_en_GB.xml:8: error: section '1': Teleport()"),
              std::string::npos)
        << out.str();
}

// Both documents are broken and both must be reported in one run: a story that cannot be loaded
// does not keep the language file from being read.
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
    // Rows marked false must not appear. The first row also fixes the excerpt, which starts at the
    // offending quote itself and so shows two quote marks in a row.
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
    // File and message are tested on the same finding, because the printed report as a whole may
    // name the French file for other reasons.
    for (const auto& finding : report.items())
        EXPECT_FALSE(finding.file.find("fr_FR") != std::string::npos &&
                     finding.message.find("straight quote") != std::string::npos)
            << "French writes its own quotes: " << finding.message;
}

// Links are compared by their position in the section and actions by method and parameters, so a
// changed target or item in one language is found. The intro's id is a translated title, and its
// difference must not be reported.
TEST_F(LintTest, TranslationsMustKeepTheStructure) {
    const Report report = lint("cross", {"English", "French"});
    EXPECT_TRUE(report.mentions("section '1', link 2 leads to '100', not '2'"));
    EXPECT_TRUE(report.mentions("CheckItem(lighter, 1) where"));
    EXPECT_FALSE(report.mentions("the intro section must stand")) << "intro ids map by language";
}

// The shipped faces, cut to the languages' characters, against texts that use others.
TEST_F(LintTest, CharactersTheFacesLackAreReportedAtTheirFirstUse) {
    const Report report = lint("glyphs", {"Bulgarian", "French"});
    std::ostringstream out;
    report.print(out);
    const char* expected[] = {
        "gloamreach_bg_BG.xml:10: error: '\u0463' (U+0463) is not in Fonts/PTSerif-Regular, "
        "Fonts/PTSerif-Italic, Fonts/PTSerif-Bold, Fonts/PTSerif-BoldItalic, Fonts/PTSans-Regular, "
        "Fonts/PTSans-Bold (used 2 times)",
        "Languages/bg_BG.xml:4: error: '\u2620' (U+2620) is not in Fonts/PTSerif-Regular",
        "gloamreach_fr_FR.xml:5: error: '\u0174' (U+0174) is not in Fonts/PTSerif-Regular",
        "Fonts/PTSans-Bold, Fonts/KellySlab-Regular (used 1 time)",
    };
    for (const char* finding : expected)
        EXPECT_NE(out.str().find(finding), std::string::npos) << finding << "\n" << out.str();
    // The Bulgarian accented pronoun, its capital, quotes, dashes and French's letters are there.
    for (const char* covered :
         {"U+045D", "U+040D", "U+201E", "U+201C", "U+2013", "U+2026", "U+00AB", "U+0153", "U+00E9"})
        EXPECT_FALSE(report.mentions(covered)) << covered;
}

// The first half runs the lint with a folder of faces in which one is damaged and another absent,
// and both must be reported in the same run. The second half feeds shortened copies of a real face
// to readCmap.
TEST_F(LintTest, MissingOrDamagedFacesAreErrorsNotCrashes) {
    const auto folder = test::fixturesFolder() / "lint" / "glyphs-damaged-font";
    const Report report = lint("glyphs", {"Bulgarian"}, folder);
    EXPECT_TRUE(report.mentions("the face's characters cannot be read"));
    EXPECT_TRUE(report.mentions("missing: the face Fonts/PTSans-Bold is not there"));
    // Every cut of a real face is read or refused, never read past its end.
    const std::string face =
        test::readFile(test::sourceAssetsFolder() / "Fonts" / "PTSans-Regular.ttf");
    // readFile gives an empty text when the file cannot be read, and the loop below would then
    // pass without trying a single cut.
    ASSERT_FALSE(face.empty());
    const auto whole = readCmap(face);
    ASSERT_TRUE(whole.characters) << whole.error;
    // One character the face has and one it lacks show that the table is really read, not merely
    // accepted.
    EXPECT_TRUE(whole.characters->has(U'\u045D'));
    EXPECT_FALSE(whole.characters->has(U'\u0463'));
    // The cuts fall at 0, 97, 194 and so on; as 97 is odd, they land on every alignment within a
    // four-byte field. A shortened face may still be readable when its character table lies before
    // the cut, so only a refusal is held to something: it must give a reason.
    for (std::size_t cut = 0; cut < face.size(); cut += 97) {
        const auto part = readCmap(std::string_view(face).substr(0, cut));
        if (!part.characters) {
            EXPECT_FALSE(part.error.empty()) << cut;
        }
    }
}

// The lint keeps its own list of faces per language, and this ties it to the constant in the
// game's text code: the French face must be in the French list and not in the English one.
TEST_F(LintTest, TheFrenchFaceIsTheOneTheGameSetsFrenchIn) {
    const auto french = facesOf("French");
    EXPECT_NE(std::find(french.begin(), french.end(), text::kFrenchFont), french.end());
    const auto english = facesOf("English");
    EXPECT_EQ(std::find(english.begin(), english.end(), text::kFrenchFont), english.end());
}

TEST_F(LintTest, ExplorationFindsStrandedPlayersAndEndings) {
    Report loadReport;
    auto doc = loadStory(test::fixturesFolder() / "lint" / "stranded", "English", loadReport);
    ASSERT_TRUE(doc);
    // Plays the story 300 times. Each playthrough counts under the section where it ended, either
    // in endings or in stranded.
    const auto result = explore(*doc, 300, 7);
    EXPECT_EQ(result.playthroughs, 300);
    EXPECT_GT(result.endings.at("100"), 0);
    // Asserted before the sum below, because at() throws on a section that was never counted.
    ASSERT_TRUE(result.stranded.contains("2"))
        << "a Will roll above the statistic strands the player";
    // This story has only two outcomes, the ending at "100" and being stuck at "2", so their
    // counts must add up to all 300 playthroughs.
    EXPECT_EQ(result.endings.at("100") + result.stranded.at("2"), 300);
    // A separate report from the one used for loading, so the message can only come from the
    // exploration.
    Report report;
    reportExploration(*doc, result, report);
    EXPECT_TRUE(report.mentions("every link of section '2' was disabled"));
}

// The map is a Graphviz digraph in which sections are nodes and links are edges labelled with
// their requirements. It draws the same story as the exploration test, so a change to that fixture
// affects both.
TEST_F(LintTest, StoryMapMarksChecksAndEnding) {
    Report loadReport;
    auto doc = loadStory(test::fixturesFolder() / "lint" / "stranded", "English", loadReport);
    ASSERT_TRUE(doc);
    std::ostringstream dot;
    writeStoryMap(*doc, dot);
    const std::string map = dot.str();
    EXPECT_NE(map.find("digraph story"), std::string::npos);
    EXPECT_NE(map.find("SaveThrow(Will, 0)"), std::string::npos);
    // The fragment stops after the label, which leaves room for further attributes on the edge.
    EXPECT_NE(map.find("\"2\" -> \"100\" [label=\"CheckItem(knife, 1)\""), std::string::npos)
        << map;
    EXPECT_NE(map.find("#7FA36B"), std::string::npos) << "the ending is marked";
}

}  // namespace
}  // namespace gloam::lint
