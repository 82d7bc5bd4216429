/*
 * Compares getEpisodeById with a plain scan of the section list, which serves as the definition of
 * a right answer. Tests fill Gamebook::Episodes by hand or through readGamebook, then look ids up
 * with or without a call to indexSections. Results are compared as pointers, so a hit must be the
 * very record in the list, while a miss must give a fresh section with nothing set. Duplicates,
 * null entries and sections without a number are mixed in because the first match in document
 * order has to win.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "story/gamebook.hpp"
#include "story/gamebook_reader.hpp"

namespace gloam::content {
namespace {

// Passing std::nullopt makes a section with no number at all, which is not the same as one whose
// number is the empty string.
EpisodePtr section(std::optional<std::string> number, std::string text) {
    auto episode = std::make_shared<Episode>();
    episode->number = std::move(number);
    episode->text = std::move(text);
    return episode;
}

// What a lookup gives by its definition: the first section in document order whose id equals the
// asked one exactly, or none.
EpisodePtr firstInOrder(const Gamebook& book, const std::string& id) {
    // An empty optional compares unequal to any string, so a section without a number does not
    // match even the id "". Null entries are skipped before they are dereferenced.
    for (const auto& e : book.Episodes)
        if (e && e->number == id) return e;
    return nullptr;
}

void expectEmpty(const EpisodePtr& episode) {
    // A null pointer ends this helper here, before the lines below would dereference it, but the
    // calling test goes on.
    ASSERT_TRUE(episode);
    EXPECT_FALSE(episode->number.has_value());
    EXPECT_FALSE(episode->text.has_value());
    EXPECT_TRUE(episode->links.empty());
    EXPECT_TRUE(episode->episodeEvents.empty());
}

TEST(SectionLookup, FirstExactMatchOrANewEmptySection) {
    Gamebook book;
    book.Episodes = {section("17", "first"),    section(std::nullopt, "no id"),
                     section("17", "second"),   section("", "empty id"),
                     section("Awakening", "a"), nullptr,
                     section("17 ", "blank"),   section("awakening", "lower")};
    book.indexSections();
    const struct {
        const char* id;
        const char* text;  // null for the empty section
    } cases[] = {{"17", "first"},        {"", "empty id"}, {"Awakening", "a"},     {"17 ", "blank"},
                 {"awakening", "lower"}, {" 17", nullptr}, {"AWAKENING", nullptr}, {"18", nullptr},
                 {"1", nullptr},         {"17\n", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto found = book.getEpisodeById(c.id);
        if (c.text) {
            // Comparing pointers tells the two sections numbered "17" apart by record, not just by
            // text.
            EXPECT_EQ(found, firstInOrder(book, c.id)) << "the very record of the document";
            EXPECT_EQ(found->text, c.text);
        } else {
            expectEmpty(found);
        }
    }
    // Both temporaries live until the comparison ends, so the second section cannot reuse the
    // address of the first.
    EXPECT_NE(book.getEpisodeById("18"), book.getEpisodeById("18")) << "a new one each time";
    EXPECT_EQ(book.Episodes.size(), 8u) << "nothing is added to the document";
}

TEST(SectionLookup, ManySectionsWithDuplicatesGiveWhatTheOrderGives) {
    // Ids from a small range repeat; every id is asked for, present or not.
    Gamebook book;
    // 3001 is prime, so the first 3001 rounds give each id from 0 to 3000 once and the remaining
    // 1999 repeat earlier ones. Rounds 1 and 3002, for example, both give 1917, and the lookup
    // must return the section with text "1".
    for (int i = 0; i < 5000; ++i)
        book.Episodes.push_back(section(std::to_string((i * 7919) % 3001), std::to_string(i)));
    book.indexSections();
    for (int id = -5; id < 3100; ++id) {
        const std::string asked = std::to_string(id);
        const auto expected = firstInOrder(book, asked);
        const auto found = book.getEpisodeById(asked);
        if (expected)
            ASSERT_EQ(found, expected) << asked;
        else
            ASSERT_FALSE(found->number.has_value()) << asked;
    }
}

TEST(SectionLookup, FollowsTheListWhenItIsBuiltOrReplaced) {
    Gamebook book;  // built by hand, never indexed
    book.Episodes.push_back(section("1", "one"));
    EXPECT_EQ(book.getEpisodeById("1")->text, "one");
    book.Episodes.push_back(section("2", "two"));
    EXPECT_EQ(book.getEpisodeById("2")->text, "two");
    book.Episodes = {section("2", "new two"), section("3", "three"), section("4", "four")};
    EXPECT_EQ(book.getEpisodeById("2")->text, "new two");
    expectEmpty(book.getEpisodeById("1"));
    // This changes an id inside a record and leaves the list itself as it was, so the test indexes
    // again before it asks for "5".
    book.Episodes[0]->number = "5";
    book.indexSections();
    EXPECT_EQ(book.getEpisodeById("5")->text, "new two");
    expectEmpty(book.getEpisodeById("2"));
    book.Episodes.clear();
    expectEmpty(book.getEpisodeById("3"));
}

TEST(SectionLookup, ALoadedDocumentIsIndexedAsRead) {
    auto result = readGamebook(
        "<gamebook><episode><number>9</number><text>a</text></episode>"
        "<episode><number>9</number><text>b</text></episode>"
        "<episode><text>no number</text></episode></gamebook>");
    ASSERT_TRUE(result.gamebook) << result.error;
    const Gamebook moved = std::move(*result.gamebook);
    EXPECT_EQ(moved.getEpisodeById("9")->text, "a");
    const Gamebook copy = moved;
    EXPECT_EQ(copy.getEpisodeById("9"), moved.getEpisodeById("9")) << "the copy shares sections";
    // The last section has no number, so asking for "" must miss it.
    expectEmpty(copy.getEpisodeById(""));
}

}  // namespace
}  // namespace gloam::content
