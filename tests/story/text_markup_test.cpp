/*
 * Checks the two passes that turn a section's raw text into what the reader sees. ParseBBCode
 * changes bracket tags into renderer markup, then ConvertSpecialTags fills in placeholders from
 * the stored damage and the character sheet. That order matters, because brackets inside an
 * inserted text must stay as they are. Both passes are held to exact output, including broken
 * tags, and replaceAll is tested alone for matches that touch or overlap.
 */
#include <gtest/gtest.h>

#include "engine/preferences.hpp"
#include "engine/resources.hpp"
#include "engine/sqlite_preferences.hpp"
#include "story/character_sheet.hpp"
#include "story/persistent_storage.hpp"
#include "story/placeholders.hpp"
#include "story/text_helper.hpp"
#include "test_support.hpp"
#include "ui/language_manager.hpp"

namespace gloam::reading {
namespace {

// What an opening meta or end tag becomes. The closing meta tag becomes kClose, while the closing
// end tag vanishes, so a text ended by it keeps its italics and alignment open.
const std::string kOpen = "\n<align=\"center\"><sprite=\"separator\" index=0>\n<i>";
const std::string kClose = "</i>\n<sprite=\"separator\" index=0></align>\n";

// Square and angle brackets count as the same, even mixed within one tag, and tag names must be in
// lower case. Text joined by a removal is not read again: "[me[/end]ta]" loses its inner tag and
// becomes "<meta>", which stays as plain markup instead of turning into kOpen.
TEST(ParseBBCode, ConvertsTheWholeTextInOrder) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"[b]Run![/b]", "<b>Run!</b>"},
        {"He wrote [sic] twice.", "He wrote <sic> twice."},
        {"[meta]Chapter two[/meta]after", kOpen + "Chapter two" + kClose + "after"},
        {"[META]loud[/META]", "<META>loud</META>"},
        {"[Meta]x", "<Meta>x"},
        {"open [meta]to the end", "open " + kOpen + "to the end"},
        {"[end]The last page.[/end]", kOpen + "The last page."},
        {"[/end]", ""},
        {"<meta>angle</meta>", kOpen + "angle" + kClose},
        {"[meta]a[/meta][meta]b[/meta]", kOpen + "a" + kClose + kOpen + "b" + kClose},
        {"[[b]]", "<<b>>"},
        {"a ] b [", "a > b <"},
        {"[i]unclosed", "<i>unclosed"},
        {"", ""},
        {"plain text", "plain text"},
        {"[me[/end]ta]", "<meta>"},
        {"[meta>mixed</meta]", kOpen + "mixed" + kClose},
        {"<</end>/end>", "</end>"},
        {"[meta</end>]", "<meta>"},
        {"[end][end]", kOpen + kOpen},
        {"[meta", "<meta"},
        {"[/meta", "</meta"},
        {"[metal]", "<metal>"},
        {"x[/end", "x</end"},
        {"\xD0\x9D[b]\xD1\x8F[/b]", "\xD0\x9D<b>\xD1\x8F</b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TextHelper::ParseBBCode(c.in), c.out);
    }
}

TEST(ParseBBCode, EveryRepetitionOfALongTextIsConverted) {
    const std::string unit = "[b]x[/b] [meta]m[/meta] ]] [end]e[/end] ";
    // The closing end tag leaves nothing behind but the space after it, hence "e " at the end of
    // each unit.
    const std::string expected = "<b>x</b> " + kOpen + "m" + kClose + " >> " + kOpen + "e ";
    std::string text;
    std::string out;
    for (int i = 0; i < 2000; ++i) {
        text += unit;
        out += expected;
    }
    EXPECT_EQ(TextHelper::ParseBBCode(text), out);
}

// Replaced text is not searched again: "aaaa" with "aa" to "a" has matches at 0 and 2 and gives
// "aa", not "a". In "#####X###" the match starts at the third sign, which leaves "##7". An empty
// search string changes nothing.
TEST(ReplaceAll, EveryOccurrenceLeftToRight) {
    const struct {
        std::string text;
        std::string from;
        std::string to;
        std::string out;
    } cases[] = {
        {"a#b#c", "#", "--", "a--b--c"},
        {"aaaa", "aa", "a", "aa"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"###X######X###", "###X###", "7", "77"},
        {"#####X###", "###X###", "7", "##7"},
        {"none here", "###X###", "7", "none here"},
        {"", "x", "y", ""},
        {"abc", "", "y", "abc"},
        {"abcabc", "abc", "", ""},
    };
    // Each case is copied because replaceAll edits its first argument in place and the table is
    // const.
    for (auto c : cases) {
        SCOPED_TRACE(c.text + " / " + c.from);
        replaceAll(c.text, c.from, c.to);
        EXPECT_EQ(c.text, c.out);
    }
}

// The placeholders, with the current character and a small language file.
class SpecialTagsTest : public test::GameTest {
  protected:
    void SetUp() override {
        test::GameTest::SetUp();
        engine::Preferences::install(engine::SqlitePreferences::open(":memory:"));
        engine::Resources::setRoot(test::fixturesFolder() / "rules_language");
        ASSERT_TRUE(language.claim());
        // The language is stored before the manager starts, and the check below makes sure that a
        // language was loaded before the sheet is given its source of texts.
        character::PersistentStorage::SetLanguage("English");
        language.start();
        ASSERT_TRUE(language.language());
        sheet.texts = &localisation::LanguageManager::text;
        sheet.agility = 5;
    }
    localisation::LanguageManager language;
    character::CharacterSheet sheet;
};

TEST_F(SpecialTagsTest, DamageOfTheSectionOnShow) {
    const std::string text = "You lose ###X### HP, ###X### in all.";
    EXPECT_EQ(ConvertSpecialTags(text, "8", sheet), "You lose 0 HP, 0 in all.");
    // The record for "80" must not be taken for that of "8", which is the start of its name.
    character::PersistentStorageWrapper::SetDamageTaken("80", 9);
    character::PersistentStorageWrapper::SetDamageTaken("8", 4);
    // The first amount stands: the text shows 4, neither the later 2 nor the sum 6.
    character::PersistentStorageWrapper::SetDamageTaken("8", 2);
    EXPECT_EQ(ConvertSpecialTags(text, "8", sheet), "You lose 4 HP, 4 in all.");
    EXPECT_EQ(ConvertSpecialTags("###x### ##X### ###X##", "8", sheet), "###x### ##X### ###X##");
    // A section without recorded damage is an ordinary case and shows 0 without logging an error.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// Agility 1 and 2 lose three bullets and 3 loses two. Anything else in the table loses one,
// including 0, although it lies below the worst band.
TEST_F(SpecialTagsTest, BulletsLostByAgility) {
    const struct {
        std::int32_t agility;
        const char* text;
    } cases[] = {{1, "[b]three[/b] bullets"}, {2, "[b]three[/b] bullets"}, {3, "two bullets"},
                 {4, "one bullet"},           {5, "one bullet"},           {0, "one bullet"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.agility);
        sheet.agility = c.agility;
        // The stored value 3 would give "two bullets" in all cases, so the other answers prove
        // that the sheet's own agility is used.
        character::PersistentStorageWrapper::setAgility(3);  // the mirror decides
        EXPECT_EQ(ConvertSpecialTags("You waste ###GUNSHOT###.", "8", sheet),
                  std::string("You waste ") + c.text + ".");
    }
}

TEST_F(SpecialTagsTest, MarkupThenPlaceholders) {
    character::PersistentStorageWrapper::SetDamageTaken("17", 3);
    sheet.agility = 2;
    const std::string shown = ConvertSpecialTags(
        TextHelper::ParseBBCode("[i]###X###[/i] and ###GUNSHOT###[end]Fin[/end]"), "17", sheet);
    // The brackets around "three" arrive after the markup pass, so they stay square, while those
    // around the damage have already become angle brackets.
    EXPECT_EQ(shown, "<i>3</i> and [b]three[/b] bullets" + kOpen + "Fin")
        << "the slug's brackets reach the renderer unchanged";
}

TEST_F(SpecialTagsTest, ADamagedRecordShowsZero) {
    // Written straight to the store because the amount is not a number. The text must still come
    // out, with 0 in its place, and the fault goes to the log.
    engine::Preferences::store().setString(character::PersistentStorageWrapper::kDamageTaken,
                                           "8,lots");
    EXPECT_EQ(ConvertSpecialTags("###X###", "8", sheet), "0");
    EXPECT_TRUE(log.contains("stored damage"));
}

}  // namespace
}  // namespace gloam::reading
