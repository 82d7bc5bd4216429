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
    const struct {
        const char* name;
        const char* value;
    } cases[] = {{"back", "Back"}, {"Back", ""},    {"help", "Rules"}, {"Help", ""},
                 {"empty", ""},    {"novalue", ""}, {"missing", ""},   {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(language->getSlugByName(c.name), c.value) << c.name;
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

#include "engine/resources.hpp"
#include "localisation/slug_vocabulary.hpp"

namespace gloam::localisation {
namespace {

// The names the game asks for are exactly the names every shipped language file gives a text:
// a misspelt or forgotten name on either side shows up here.
TEST_F(LanguageTest, TheVocabularyIsTheNamesOfEveryShippedLanguageFile) {
    engine::Resources::setRoot(test::sourceAssetsFolder());
    const auto& names = slugVocabulary();
    const std::set<std::string> vocabulary(names.begin(), names.end());
    EXPECT_EQ(vocabulary.size(), names.size()) << "a name is listed twice";
    for (const char* file : {"Languages/en_GB", "Languages/fr_FR", "Languages/bg_BG"}) {
        SCOPED_TRACE(file);
        const auto language = LanguageManager::LoadLanguageFromXML(file);
        ASSERT_TRUE(language);
        std::set<std::string> shipped;
        for (const auto& slug : language->slugs)
            if (slug.name) shipped.insert(*slug.name);
        EXPECT_EQ(shipped, vocabulary);
        for (const auto& name : names)
            EXPECT_FALSE(language->getSlugByName(name).empty()) << name;
    }
}

}  // namespace
}  // namespace gloam::localisation
