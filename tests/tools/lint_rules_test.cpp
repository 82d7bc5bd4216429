// The lint's rules on codewords, on the sections that end the story and on requirements, each
// over a small story written for the case: what it must report, and what it must let pass.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "lint/checks.hpp"
#include "lint/documents.hpp"
#include "test_support.hpp"

namespace gloam::lint {
namespace {

// Writes one action with its method name and parameters in order, wrapped in the given element.
// Nothing is escaped, so names and parameters must not hold XML characters such as an ampersand or
// an angle bracket.
std::string action(const char* element, const std::string& method,
                   const std::vector<std::string>& parameters) {
    std::string xml = std::string("<") + element + "><action>" + method + "</action><parameters>";
    for (const auto& p : parameters)
        xml += "<parameter>" + p + "</parameter>";
    return xml + "</parameters></" + element + ">";
}
std::string event(const std::string& method, const std::vector<std::string>& parameters = {}) {
    return action("event", method, parameters);
}
std::string requirement(const std::string& method,
                        const std::vector<std::string>& parameters = {}) {
    return action("requirement", method, parameters);
}
// The id also goes into the section's text, so every section has some text to show; `inside` takes
// the events and links, already written as XML.
std::string section(const std::string& id, const std::string& inside) {
    return "<episode><number>" + id + "</number><text>Text of " + id + ".</text>" + inside +
           "</episode>";
}
// `inside` takes the link's own requirements and events; left empty, the link is open to every
// player.
std::string link(const std::string& to, const std::string& inside = "") {
    return "<link goto=\"" + to + "\"><text>Go</text>" + inside + "</link>";
}

// Each call of lint() writes a whole story to a new folder, loads and checks it, and returns the
// printed findings. The tests look for fragments and do not count findings, since a story this
// small may break other rules besides the one under test.
class LintRulesTest : public test::GameTest {
  protected:
    // Lints a story of the intro, the given sections and, when `withLanguage`, a language file
    // of the given slugs; the findings as printed.
    std::string lint(const std::string& sections, const std::string& slugs = "",
                     bool withLanguage = false) {
        test::TempFolder assets;
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before loadStory reads it.
        std::ofstream(assets.path() / "gloamreach_en_GB.xml")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gamebook>\n"
            << section("Awakening", link("Character Creation")) << "\n"
            << sections << "\n</gamebook>\n";
        // One report takes the findings of loading, of the story check and of the language file,
        // so a test can search them all in one text.
        Report report;
        auto doc = loadStory(assets.path(), "English", report);
        EXPECT_TRUE(doc);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // above and an empty text returned before the story is dereferenced.
        if (!doc) return "";
        checkStory(*doc, std::nullopt, report);
        if (withLanguage) {
            std::filesystem::create_directories(assets.path() / "Languages");
            std::ofstream(assets.path() / "Languages" / "en_GB.xml")
                << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language>" << slugs
                << "</language>\n";
            auto file = loadLanguageFile(assets.path(), "English", report);
            EXPECT_TRUE(file);
            // The story goes along because the codewords it uses decide which codeword slugs the
            // language file must have.
            if (file) checkLanguageFile(*file, &*doc, report);
        }
        std::ostringstream out;
        report.print(out);
        return out.str();
    }
    static bool has(const std::string& findings, const std::string& fragment) {
        return findings.find(fragment) != std::string::npos;
    }
};

// Each method is tried in three places: as a link's requirement, as a section's event and as a
// link's event. Only the first may be refused for its result. The parameters are valid for each
// method, because any other complaint about the action would match the same prefix and fail the
// case.
TEST_F(LintRulesTest, ARequirementMustGiveATruth) {
    const struct {
        std::string method;
        std::vector<std::string> parameters;
        bool givesTruth;
    } cases[] = {
        {"CheckItem", {"knife", "1"}, true},
        {"CheckTwoItems", {"knife", "lighter", "1"}, true},
        {"CheckCodeWord", {"ferryman", "1"}, true},
        {"CheckStats", {"Strength", "7", "greater"}, true},
        {"CheckGunEmpty", {"1"}, true},
        {"isHeroDead", {}, true},
        {"IsRolled", {"1"}, true},
        {"SaveThrowCheck", {"Will", "0", "less"}, true},
        {"RollAbilityCheck", {"Agility", "7", "greater"}, true},
        {"RollAbilityCheckBetween", {"Agility", "3", "9"}, true},
        // Operations that change the run, or give a number, a text or a list.
        {"AddItem", {"knife"}, false},
        {"AddCodeWord", {"ferryman"}, false},
        {"ChangeStats", {"HP", "-1"}, false},
        {"RollAbility", {"Strength"}, false},
        {"getBullets", {}, false},
        {"GetCharStatsByName", {"Strength"}, false},
        {"getPlayerItemNames", {}, false},
        {"GetSavedDiceResult", {"1"}, false},
        {"GetBulletsWastedByAgility", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        const std::string asRequirement =
            lint(section("1", link("100", requirement(c.method, c.parameters))) +
                 section("100", link("Main Menu")));
        // The finding must be there exactly when the method gives no truth: AddItem must be
        // reported at section '1', link 1, while for CheckItem no finding may start there.
        EXPECT_EQ(has(asRequirement, "section '1', link 1: " + c.method + "("), !c.givesTruth)
            << asRequirement;
        EXPECT_EQ(has(asRequirement, "gives no truth and cannot be a requirement"), !c.givesTruth)
            << asRequirement;
        // The same action as an event is no requirement and is never refused for its result.
        const std::string asEvent = lint(section("1", event(c.method, c.parameters) + link("100")) +
                                         section("100", link("Main Menu")));
        EXPECT_FALSE(has(asEvent, "gives no truth")) << asEvent;
        // Stricter than the line above: no complaint of any kind may name this action at the
        // section.
        EXPECT_FALSE(has(asEvent, "section '1': " + c.method)) << asEvent;
        const std::string asLinkEvent =
            lint(section("1", link("100", event(c.method, c.parameters))) +
                 section("100", link("Main Menu")));
        EXPECT_FALSE(has(asLinkEvent, "gives no truth")) << asLinkEvent;
        EXPECT_FALSE(has(asLinkEvent, "section '1', link 1: " + c.method)) << asLinkEvent;
    }
}

// Ids count as text, not as numbers or prefixes: "100" may end the story, but "0100", "1000" and
// "101" may not. The deaths tried here are 6, 10, 20, 76 and 93.
TEST_F(LintRulesTest, OnlyTheEndingAndTheDeathsMayHaveNoLinks) {
    const struct {
        std::string id;
        bool mayEnd;
    } cases[] = {
        {"100", true}, {"6", true},  {"10", true},   {"20", true},    {"76", true},    {"93", true},
        {"99", false}, {"1", false}, {"101", false}, {"1000", false}, {"0100", false}, {"7", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // For the id "1" the story holds two sections of that id, the first linking to "1" and the
        // second without links; the finding must come all the same.
        const std::string findings = lint(section("1", link(c.id)) + section(c.id, ""));
        EXPECT_EQ(has(findings,
                      "section '" + c.id + "' has no links and is neither a death nor the ending"),
                  !c.mayEnd)
            << findings;
    }
    // A named section (help pages) is not a numbered one and may stand without links.
    EXPECT_FALSE(has(lint(section("1", link("Rules")) + section("Rules", "")), "has no links"));
}

// Only a link to "Main Menu" without requirements satisfies the rule, since a player who fails a
// requirement would have no way out. Further locked links do no harm as long as the open one is
// there.
TEST_F(LintRulesTest, ADeathNeedsAnOpenLinkToTheMenuAndTheEndingDoesNot) {
    const struct {
        const char* what;
        std::string id;
        std::string links;
        bool reported;
    } cases[] = {
        {"a death with an open link to the menu", "6", link("Main Menu"), false},
        {"a death with no link", "6", "", true},
        {"a death whose menu link has a requirement", "6",
         link("Main Menu", requirement("CheckItem", {"knife", "1"})), true},
        {"a death that leads elsewhere", "6", link("1"), true},
        {"a death with a locked and an open link", "6",
         link("1", requirement("isHeroDead")) + link("Main Menu"), false},
        {"the ending with no link", "100", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string findings = lint(section("1", link(c.id)) + section(c.id, c.links));
        EXPECT_EQ(has(findings, "death section '" + c.id + "' needs an open link to \"Main Menu\""),
                  c.reported)
            << findings;
    }
}

// Two rules are tried: which words can be stored, and that the codeword 'chandelier' is written by
// some event. A space in a word is allowed; an empty word, a comma or a hash is refused, in a
// requirement as well as in an event.
TEST_F(LintRulesTest, ACodewordMustBeStorableAndWrittenDownSomewhere) {
    const struct {
        const char* what;
        std::string actions;  // in section 1, before its link
        bool unstorable;
    } cases[] = {
        {"a plain word", event("AddCodeWord", {"ferryman"}), false},
        {"two words", event("AddCodeWord", {"old ferryman"}), false},
        {"empty", event("AddCodeWord", {""}), true},
        {"a comma", event("AddCodeWord", {"ferry,man"}), true},
        {"a hash", event("AddCodeWord", {"ferry#man"}), true},
        {"a comma in a requirement's codeword", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empty actions mark the requirement case: the link then checks the codeword "a,b", and no
        // event writes anything.
        const std::string linkInside =
            c.actions.empty() ? requirement("CheckCodeWord", {"a,b", "1"}) : "";
        const std::string findings =
            lint(section("1", c.actions + link("100", linkInside)) + section("100", ""));
        EXPECT_EQ(has(findings, "cannot be stored as a codeword"), c.unstorable) << findings;
    }

    // The bonus codeword, written in a section's events or a link's, or only checked.
    const struct {
        // A section's event and a link's event both count as writing the word. Checking it does
        // not, and neither does "Chandelier", because the comparison respects case.
        const char* what;
        std::string section1;
        bool written;
    } bonus[] = {
        {"written by a section", event("AddCodeWord", {"chandelier"}) + link("100"), true},
        {"written by a link", link("100", event("AddCodeWord", {"chandelier"})), true},
        {"only checked", link("100", requirement("CheckCodeWord", {"chandelier", "1"})), false},
        {"written with a capital", event("AddCodeWord", {"Chandelier"}) + link("100"), false},
        {"another word written", event("AddCodeWord", {"ferryman"}) + link("100"), false},
    };
    for (const auto& c : bonus) {
        SCOPED_TRACE(c.what);
        const std::string findings = lint(section("1", c.section1) + section("100", ""));
        EXPECT_EQ(has(findings, "no path writes down the codeword 'chandelier'"), !c.written)
            << findings;
    }
}

// A codeword needs a slug named "codeword_" and the word, whether the story writes it or only
// checks it.
TEST_F(LintRulesTest, EveryCodewordTheStoryUsesHasItsNameOnTheSheet) {
    // The three words cover the three places of use: ferryman is written by the section, lantern
    // is checked by a link and chandelier is written by a link.
    const std::string story =
        section("1", event("AddCodeWord", {"ferryman"}) +
                         link("100", requirement("CheckCodeWord", {"lantern", "1"})) +
                         link("100", event("AddCodeWord", {"chandelier"}))) +
        section("100", "");
    const auto slug = [](const char* name, const char* value) {
        return std::string("<slug><name>") + name + "</name><value>" + value + "</value></slug>";
    };
    // A slug with an empty text counts as missing, just like one that is not there, so the second
    // last case expects ferryman although its slug exists.
    const struct {
        const char* what;
        std::string slugs;
        std::vector<std::string> missing;
    } cases[] = {
        {"none named", "", {"ferryman", "lantern", "chandelier"}},
        {"all named",
         slug("codeword_ferryman", "Ferryman") + slug("codeword_lantern", "Lantern") +
             slug("codeword_chandelier", "Chandelier"),
         {}},
        {"one named with no text",
         slug("codeword_ferryman", "") + slug("codeword_lantern", "Lantern") +
             slug("codeword_chandelier", "Chandelier"),
         {"ferryman"}},
        {"a checked word unnamed",
         slug("codeword_ferryman", "Ferryman") + slug("codeword_chandelier", "Chandelier"),
         {"lantern"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string findings = lint(story, c.slugs, true);
        // All three words are looked up in every case, so a finding too many fails as surely as
        // one too few: with only the lantern slug left out, lantern must be reported and the other
        // two must not.
        for (const char* word : {"ferryman", "lantern", "chandelier"}) {
            const bool missing =
                std::find(c.missing.begin(), c.missing.end(), word) != c.missing.end();
            EXPECT_EQ(has(findings, std::string("slug 'codeword_") + word + "' is missing"),
                      missing)
                << word << "\n"
                << findings;
        }
    }
}

}  // namespace
}  // namespace gloam::lint
