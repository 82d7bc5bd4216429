/*
 * Checks how language files become slugs and how the language in use is chosen, held and dropped.
 * The LanguageTest cases load resources through LanguageManager, from the fixtures or, once
 * setRoot is called, from the shipped assets, while the LanguageText cases hand XML strings
 * straight to readLanguage. Holder state is shared: the tests that use the static text and
 * withColon claim a holder first, and what these return then follows the language that holder has
 * loaded.
 */
#include <gtest/gtest.h>

#include "story/persistent_storage.hpp"
#include "test_support.hpp"
#include "ui/language_manager.hpp"

namespace gloam::localisation {
namespace {

class LanguageTest : public test::GameTest {};

// Lookup respects case: "back" gives "Back", but "Back" gives an empty text. A missing slug, one
// with an empty text and one without a value all come back empty, so callers cannot tell them
// apart by getSlugByName.
TEST_F(LanguageTest, LookupIsExactAndTheFirstSlugWins) {
    const auto language = LanguageManager::LoadLanguageFromXML("Languages/en_GB");
    ASSERT_TRUE(language);
    const struct {
        const char* name;
        const char* value;
    } cases[] = {{"back", "Back"}, {"Back", ""},    {"help", "Rules"}, {"Help", ""},
                 {"empty", ""},    {"novalue", ""}, {"missing", ""},   {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(language->getSlugByName(c.name), c.value) << c.name;
    // The empty text above could also mean that the slug is absent; findSlug shows that it exists
    // and that its value is unset.
    ASSERT_TRUE(language->findSlug("novalue"));
    EXPECT_FALSE(language->findSlug("novalue")->value.has_value());
    // The count of 7 includes the slug without a name, which stands at index 5, so a slug added to
    // the fixture before it shifts both numbers.
    EXPECT_EQ(language->slugs.size(), 7u);
    EXPECT_FALSE(language->slugs[5].name.has_value()) << "a nameless slug is kept but never found";
}

// start() is called twice on one holder: with an empty store it loads nothing, and after "French"
// is stored it loads that language. The first half relies on the empty store each test begins
// with.
TEST_F(LanguageTest, HolderLoadsTheStoredLanguageWhenItStarts) {
    LanguageManager holder;
    ASSERT_TRUE(holder.claim());
    holder.start();
    EXPECT_EQ(holder.language(), nullptr) << "nothing is stored on the very first run";
    character::PersistentStorage::SetLanguage("French");
    holder.start();
    ASSERT_TRUE(holder.language());
    EXPECT_EQ(LanguageManager::text("back"), "Retour");
}

TEST_F(LanguageTest, SecondHolderIsNotRegistered) {
    LanguageManager first;
    ASSERT_TRUE(first.claim());
    {
        // The inner scope destroys the second holder before the last check, so its destructor is
        // tested as well as its refused claim.
        LanguageManager second;
        EXPECT_FALSE(second.claim());
        EXPECT_EQ(LanguageManager::Instance(), &first);
    }
    EXPECT_EQ(LanguageManager::Instance(), &first) << "a discarded holder leaves Instance alone";
}

TEST_F(LanguageTest, UnknownOrMissingNameKeepsTheLanguageAndAFailedLoadDropsIt) {
    LanguageManager holder;
    holder.setLanguage(std::string("English"));
    ASSERT_TRUE(holder.language());
    // Kept only to compare addresses: the same pointer after a refused name shows that the
    // language was neither dropped nor loaded again.
    const Language* english = holder.language();
    holder.setLanguage(std::string("Klingon"));
    EXPECT_EQ(holder.language(), english);
    EXPECT_TRUE(log.contains("unknown language 'Klingon'"));
    holder.setLanguage(std::nullopt);
    EXPECT_EQ(holder.language(), english);
    // Emptied so that the message looked for below can only come from the Bulgarian load.
    log.clear();
    holder.setLanguage(std::string("Bulgarian"));  // the fixture is not well-formed
    EXPECT_EQ(holder.language(), nullptr);
    EXPECT_TRUE(log.contains("not well-formed"));
}

// A reader that called itself for each element would need 60000 nested calls here; the single "v"
// in the innermost element must still reach the slug's value.
TEST(LanguageText, DeeplyNestedValueIsReadWithoutExhaustingTheStack) {
    constexpr int kDepth = 60000;
    std::string xml = "<language><slug><name>deep</name><value>";
    for (int i = 0; i < kDepth; ++i)
        xml += "<x>";
    xml += "v";
    for (int i = 0; i < kDepth; ++i)
        xml += "</x>";
    xml += "</value></slug></language>";
    const auto result = readLanguage(xml);
    ASSERT_TRUE(result.language) << result.error;
    EXPECT_EQ(result.language->getSlugByName("deep"), "v");
}

// The space between the bold and italic elements is a text of its own; a reader that dropped blank
// texts would give "one twothree". Inside CDATA, tags and a bare ampersand are plain characters.
TEST(LanguageText, ValuesKeepWhitespaceBetweenElementsAndCdata) {
    const auto result = readLanguage(
        "<language><slug><name>a</name><value>one <b>two</b> <i>three</i></value></slug>"
        "<slug><name>b</name><value><![CDATA[<b>bold</b> & more]]></value></slug></language>");
    ASSERT_TRUE(result.language) << result.error;
    EXPECT_EQ(result.language->getSlugByName("a"), "one two three");
    EXPECT_EQ(result.language->getSlugByName("b"), "<b>bold</b> & more");
}

TEST(LanguageText, NotWellFormedFilesAreRefused) {
    const struct {
        const char* xml;
        const char* reason;
    } cases[] = {
        {"<language><slug><name>a</name><value>x&nbsp;y</value></slug></language>",
         "&nbsp; is not declared"},
        {"<language/><language/>", "a second root element"},
        {"<language/>tail", "text outside the root element"},
    };
    for (const auto& c : cases) {
        const auto result = readLanguage(c.xml);
        EXPECT_EQ(result.language, nullptr) << c.xml;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        // Each of these errors has a place in the text, so the offset counts from 0.
        EXPECT_GE(result.errorOffset, 0) << c.xml;
    }
}

TEST(LanguageText, WrongRootIsRefused) {
    const auto result = readLanguage("<slugs><slug><name>a</name></slug></slugs>");
    EXPECT_EQ(result.language, nullptr);
    EXPECT_NE(result.error.find("<language>"), std::string::npos);
}

}  // namespace
}  // namespace gloam::localisation

#include <set>

#include "engine/resources.hpp"
#include "text/slug_vocabulary.hpp"

namespace gloam::localisation {
namespace {

// The names the game asks for are exactly the names every shipped language file gives a text:
// a misspelt or forgotten name on either side shows up here.
TEST_F(LanguageTest, TheVocabularyIsTheNamesOfEveryShippedLanguageFile) {
    // Replaces the fixtures root set for each test, and must come before the first load.
    engine::Resources::setRoot(test::sourceAssetsFolder());
    const auto& names = slugVocabulary();
    const std::set<std::string> vocabulary(names.begin(), names.end());
    // The set merges repeated names, so a smaller size than the list's means a duplicate.
    EXPECT_EQ(vocabulary.size(), names.size()) << "a name is listed twice";
    for (const char* file : {"Languages/en_GB", "Languages/fr_FR", "Languages/bg_BG"}) {
        SCOPED_TRACE(file);
        const auto language = LanguageManager::LoadLanguageFromXML(file);
        ASSERT_TRUE(language);
        std::set<std::string> shipped;
        // The names of the story's codewords ("codeword_" and the word) follow the story; the
        // lint holds them against it.
        for (const auto& slug : language->slugs)
            if (slug.name && !slug.name->starts_with("codeword_")) shipped.insert(*slug.name);
        EXPECT_EQ(shipped, vocabulary);
        // The sets compare names only; this loop also requires a text for each name.
        for (const auto& name : names)
            EXPECT_FALSE(language->getSlugByName(name).empty()) << name;
    }
}

// The dice labels end with the colon of their language: French sets a non-breaking space before
// it; without a language (or a file that gives none) the colon is plain.
TEST_F(LanguageTest, LabelsEndWithTheColonOfTheirLanguage) {
    engine::Resources::setRoot(test::sourceAssetsFolder());
    LanguageManager holder;
    ASSERT_TRUE(holder.claim());
    EXPECT_EQ(LanguageManager::withColon("Back"), "Back:") << "no language yet";
    const struct {
        const char* language;
        const char* label;
    } cases[] = {{"English", "Your Strength:"},
                 {"French", "Votre total en Force\u00a0:"},
                 {"Bulgarian", "Твоето ниво на Сила:"}};
    for (const auto& c : cases) {
        holder.setLanguage(std::string(c.language));
        // The label is joined first and the colon added last: "Your", a space and "Strength"
        // become "Your Strength", then "Your Strength:".
        EXPECT_EQ(LanguageManager::withColon(LanguageManager::text("your_stats") + " " +
                                             LanguageManager::text("strength")),
                  c.label)
            << c.language;
    }
}

}  // namespace
}  // namespace gloam::localisation
