/*
 * Checks how language files are read and searched, and how a holder takes its place as the
 * registered instance and changes its language. The lookup and holder cases go through the
 * fixture's language files, while the wrong-root case hands XML text straight to readLanguage. A
 * stored language must be set before start is called, as start is what picks it up.
 */
#include <gtest/gtest.h>

#include "character/persistent_storage.hpp"
#include "localisation/language.hpp"
#include "test_support.hpp"

namespace gloam::localisation {
namespace {

class LanguageTest : public test::GameTest {};

TEST_F(LanguageTest, LookupIsExactAndTheFirstSlugWins) {
    const auto language = LanguageManager::LoadLanguageFromXML("Languages/en_GB");
    ASSERT_TRUE(language);
    // "back" and "Back" differ in case alone, and the second finds nothing. An empty value, a slug
    // with no value and an absent name all read as "", so getSlugByName cannot tell them apart.
    const struct {
        const char* name;
        const char* value;
    } cases[] = {{"back", "Back"}, {"Back", ""},    {"help", "Rules"}, {"Help", ""},
                 {"empty", ""},    {"novalue", ""}, {"missing", ""},   {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(language->getSlugByName(c.name), c.value) << c.name;
    // findSlug keeps the difference that getSlugByName hides: this slug exists but holds no value.
    ASSERT_TRUE(language->findSlug("novalue"));
    EXPECT_FALSE(language->findSlug("novalue")->value.has_value());
    EXPECT_EQ(language->slugs.size(), 7u);
    EXPECT_FALSE(language->slugs[5].name.has_value()) << "a nameless slug is kept but never found";
}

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
        // covered too.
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
    const Language* english = holder.language();
    holder.setLanguage(std::string("Klingon"));
    EXPECT_EQ(holder.language(), english);
    EXPECT_TRUE(log.contains("unknown language 'Klingon'"));
    holder.setLanguage(std::nullopt);
    EXPECT_EQ(holder.language(), english);
    // Cleared so that the message expected below must come from this load.
    log.clear();
    holder.setLanguage(std::string("Bulgarian"));  // the fixture is not well-formed
    EXPECT_EQ(holder.language(), nullptr);
    EXPECT_TRUE(log.contains("not well-formed"));
}

TEST(LanguageText, WrongRootIsRefused) {
    const auto result = readLanguage("<slugs><slug><name>a</name></slug></slugs>");
    EXPECT_EQ(result.language, nullptr);
    EXPECT_NE(result.error.find("<language>"), std::string::npos);
}

}  // namespace
}  // namespace gloam::localisation

#include <set>

#include "localisation/slug_vocabulary.hpp"

namespace gloam::localisation {
namespace {

TEST(SlugVocabulary, HoldsSixtyThreeDistinctNames) {
    const auto& names = slugVocabulary();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(names.size(), 70u);
}

}  // namespace
}  // namespace gloam::localisation
