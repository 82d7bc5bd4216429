/*
 * Pins the story's fixed tables in Info: gallery pictures by section, intro ids, XML file names,
 * death sections and sharing links. The gallery and death tables are compared whole and in order,
 * so a moved row fails just as a lost one does. Lookups by language dereference the result of find
 * directly and so rely on the key being there.
 */
#include <gtest/gtest.h>

#include "story/info.hpp"

namespace gloam::content {
namespace {

TEST(Info, GalleryThumbnailsMapInOrderInEveryLanguage) {
    const std::vector<std::string> expected = {
        "01_doorway", "02_case", "03_attack_bar", "04_explosives",
        "05_town",    "06_car",  "07_sonya",      "08_chase_explosives"};
    std::vector<std::string> languages;
    for (const auto& [language, images] : Info::SECTION_IMAGES()) {
        languages.push_back(language);
        std::vector<std::string> pictures;
        for (const auto& [section, picture] : images)
            pictures.push_back(picture);
        // Only the pictures are compared, because the intro section's id differs by language; the
        // first id is then checked against that language's own intro id.
        EXPECT_EQ(pictures, expected) << language;
        EXPECT_EQ(images[0].first, *Info::INTRO_SECTION().find(language));
    }
    EXPECT_EQ(languages, (std::vector<std::string>{"Bulgarian", "English", "French"}));
}

TEST(Info, IntroPicturesBelongToTheirOwnLanguage) {
    const auto& english = *Info::SECTION_IMAGES().find("English");
    const auto& french = *Info::SECTION_IMAGES().find("French");
    EXPECT_EQ(*english.find("Awakening"), "01_doorway");
    EXPECT_EQ(*french.find("l'\u00e9veilleur"), "01_doorway");
    EXPECT_FALSE(french.contains("Awakening"));
    EXPECT_EQ(*english.find("100"), "08_chase_explosives");
    EXPECT_FALSE(english.contains("10"));
}

TEST(Info, DeathSectionsAreStrings) {
    EXPECT_TRUE(Info::isDeathSection("6"));
    EXPECT_FALSE(Info::isDeathSection("06"));
    EXPECT_EQ(Info::SECTION_DEATHS(), (std::vector<std::string>{"6", "10", "20", "76", "93"}));
}

TEST(Info, FrenchIntroIdUsesThePlainApostropheAndPrecomposedE) {
    // The bytes C3 A9 are the UTF-8 form of the single code point U+00E9. The last escape ends at
    // the v, which is no hex digit.
    EXPECT_EQ(*Info::INTRO_SECTION().find("French"), "l\x27\xC3\xA9veilleur");
    EXPECT_EQ(*Info::XML_FILE_NAME().find("Bulgarian"), "gloamreach_bg_BG");
    EXPECT_EQ(*Info::XML_LANGUAGE_FILE_NAME().find("French"), "Languages/fr_FR");
}

TEST(Info, SharingTableHasNineShortLinksInItsOrder) {
    const auto& table = Info::SECTION_IMAGES_TWITTER();
    ASSERT_EQ(table.size(), 9u);
    EXPECT_EQ(table[0].first, "01_doorway");
    EXPECT_EQ(table[5].first, "05_cthulhu");
    for (const auto& [picture, link] : table) {
        const auto slash = link.find('/');
        // Without a slash, find gives npos and the unsigned count below wraps round to the whole
        // length, so a bare ten-character link would pass.
        ASSERT_NE(slash, std::string::npos) << picture;
        EXPECT_EQ(link.size() - slash - 1, 10u) << "a ten-character code: " << link;
    }
}

}  // namespace
}  // namespace gloam::content
