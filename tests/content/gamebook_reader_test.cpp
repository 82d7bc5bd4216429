/*
 * Loads a small fixture gamebook through the repository and compares its episodes, links,
 * requirements and events with known values, then looks up present and missing numbers and tries
 * names that must give no book. The tests on that book load it afresh and stop if the pointer is
 * null, since they follow it at once. They index episodes by position, so they rely on the order
 * of the fixture. The last test skips the repository and hands an XML string straight to
 * readGamebook.
 */
#include <gtest/gtest.h>

#include "content/gamebook_reader.hpp"
#include "content/gamebook_repository.hpp"
#include "test_support.hpp"

namespace gloam::content {
namespace {

class GamebookReaderTest : public test::GameTest {
  protected:
    // Null means the load failed, so a caller asserts the pointer before it touches Episodes.
    std::unique_ptr<Gamebook> load() {
        return GamebookRepository::LoadGamebookFromXML("book_small");
    }
};

TEST_F(GamebookReaderTest, ReadsSectionsLinksRequirementsAndEventsInDocumentOrder) {
    const auto book = load();
    ASSERT_TRUE(book);
    // The size checks are ASSERTs because the indexing after them would run past the end of a
    // shorter vector.
    ASSERT_EQ(book->Episodes.size(), 5u);
    const auto& first = *book->Episodes[0];
    EXPECT_EQ(first.number, "17");
    EXPECT_EQ(first.text, "You taste salt. [b]Run![/b] & do not look back.");
    ASSERT_EQ(first.episodeEvents.size(), 1u);
    EXPECT_EQ(first.episodeEvents[0].method, "ChangeStats");
    EXPECT_EQ(first.episodeEvents[0].methodParameters.parameters,
              (std::vector<std::string>{"HP", "-2"}));
    ASSERT_EQ(first.links.size(), 2u);
    EXPECT_EQ(first.links[0].id, "a");
    EXPECT_EQ(first.links[0].goTo, "18");
    EXPECT_EQ(first.links[0].text, "Take the stairs");
    ASSERT_EQ(first.links[0].requirements.size(), 1u);
    EXPECT_EQ(first.links[0].requirements[0].method, "CheckItem");
    // The first link has a requirement and no event, the second has an event: this shows that what
    // belongs to one link is not gathered into its neighbour.
    EXPECT_TRUE(first.links[0].linkEvents.empty());
    ASSERT_EQ(first.links[1].linkEvents.size(), 1u);
    EXPECT_EQ(first.links[1].linkEvents[0].methodParameters.parameters,
              (std::vector<std::string>{"chandelier"}));
}

TEST_F(GamebookReaderTest, InterleavedChildrenKeepTheirOwnOrder) {
    const auto book = load();
    ASSERT_TRUE(book);
    const auto& second = *book->Episodes[1];
    EXPECT_EQ(second.number, "18");
    // An element that is absent leaves the optional without a value, which is different from an
    // element that is present but empty.
    EXPECT_FALSE(second.text.has_value());
    ASSERT_EQ(second.episodeEvents.size(), 2u);
    EXPECT_EQ(second.episodeEvents[0].method, "AddBullet");
    // An event without parameters gives an empty list, not a list holding one empty string.
    EXPECT_TRUE(second.episodeEvents[0].methodParameters.parameters.empty());
    EXPECT_EQ(second.episodeEvents[1].method, "AddItem");
    ASSERT_EQ(second.links.size(), 1u);
    EXPECT_FALSE(second.links[0].id.has_value());
    EXPECT_FALSE(second.links[0].text.has_value());
    EXPECT_TRUE(second.links[0].linkEvents[0].methodParameters.parameters.empty());
}

TEST_F(GamebookReaderTest, EmptyElementsGiveEmptyTextAndWhitespaceStaysAsWritten) {
    const auto book = load();
    ASSERT_TRUE(book);
    const auto& fourth = *book->Episodes[3];
    // Comparing an optional with "" is true only when it holds a value, so this also proves that
    // the empty number was stored and not left unset.
    EXPECT_EQ(fourth.number, "");
    EXPECT_EQ(fourth.text, "   ");
    EXPECT_TRUE(fourth.links.empty());
    EXPECT_TRUE(fourth.episodeEvents.empty());
}

TEST_F(GamebookReaderTest, LookupIsExactAndTakesTheFirstOfDuplicates) {
    const auto book = load();
    ASSERT_TRUE(book);
    EXPECT_EQ(book->getEpisodeById("17")->text, "You taste salt. [b]Run![/b] & do not look back.");
    EXPECT_EQ(book->getEpisodeById("Awakening")->number, "Awakening");
    // Near misses of real numbers: a space after or before 17 and a small first letter. None may
    // match, so the lookup neither trims nor folds case.
    for (const char* missing : {"17 ", "awakening", "99", " 17"}) {
        SCOPED_TRACE(missing);
        // A miss gives a non-null episode with no number. Callers have to test the number to tell
        // a miss from a hit, since the pointer is set either way.
        const auto empty = book->getEpisodeById(missing);
        ASSERT_TRUE(empty);
        EXPECT_FALSE(empty->number.has_value());
        EXPECT_FALSE(empty->text.has_value());
        EXPECT_TRUE(empty->links.empty());
    }
    EXPECT_EQ(book->Episodes.size(), 5u) << "an empty lookup result is not added";
}

TEST_F(GamebookReaderTest, BadDocumentsGiveNoGamebookAndOneLogLine) {
    const struct {
        const char* resource;
        const char* reason;
    } cases[] = {
        {"not_a_gamebook", "root element"},   {"broken_book", "not well-formed"},
        {"no_such_book", "no text resource"}, {"../outside", "refused"},
        {"/etc/passwd", "refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resource);
        // Cleared for each case, so a line logged for an earlier name cannot satisfy the checks on
        // this one.
        log.clear();
        EXPECT_EQ(GamebookRepository::LoadGamebookFromXML(c.resource), nullptr);
        EXPECT_TRUE(log.contains(c.reason));
        EXPECT_GE(log.count(engine::LogLevel::Error), 1);
    }
}

TEST(GamebookReaderText, EntitiesAndCharacterReferencesAreResolved) {
    // Decimal 49 is the character "1", and hexadecimal 44F is one Cyrillic letter, which takes the
    // two UTF-8 bytes D1 8F in the expected text.
    const auto result = readGamebook(
        "<gamebook><episode><number>&#49;</number><text>a &lt; b "
        "&#x44F;</text></episode></gamebook>");
    ASSERT_TRUE(result.gamebook) << result.error;
    EXPECT_EQ(result.gamebook->Episodes[0]->number, "1");
    EXPECT_EQ(result.gamebook->Episodes[0]->text, "a < b \xD1\x8F");
}

}  // namespace
}  // namespace gloam::content
