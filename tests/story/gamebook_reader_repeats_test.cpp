// A section, link or action that says one thing twice: the story reader keeps the first, wherever
// the second stands and whatever the first holds, and still reads everything else around them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "story/gamebook_reader.hpp"

namespace gloam::content {
namespace {

// Wraps the body as the one section of a gamebook and hands that section back. The expectations
// here record a failure without stopping, so a document that was refused or has another number of
// sections comes back as null, and callers must assert the pointer before using it.
EpisodePtr onlySection(const std::string& body) {
    auto result = readGamebook("<gamebook><episode>" + body + "</episode></gamebook>");
    EXPECT_TRUE(result.gamebook) << result.error;
    if (!result.gamebook || result.gamebook->Episodes.size() != 1) return nullptr;
    return result.gamebook->Episodes[0];
}

// A plain character pointer: two of these cannot be joined with +, so the rows below begin with a
// std::string.
const char* const kLink = "<link goto=\"2\"><text>Go</text></link>";
const char* const kEvent = "<event><action>AddBullet</action></event>";

// Each row sets a repeated text or number among other children. The link and event counts show
// that dropping the repeat drops nothing beside it: with two identical links between the texts,
// both links stay.
TEST(GamebookReaderRepeats, ASectionWithTwoTextsOrTwoNumbersKeepsTheFirst) {
    const struct {
        const char* what;
        std::string body;
        const char* number;
        const char* text;
        std::size_t links;
        std::size_t events;
    } cases[] = {
        {"two texts side by side", "<number>1</number><text>first</text><text>second</text>", "1",
         "first", 0, 0},
        {"the second text after the links",
         std::string("<number>1</number><text>first</text>") + kLink + kLink +
             "<text>second</text>",
         "1", "first", 2, 0},
        {"the texts before the number",
         std::string("<text>first</text>") + kEvent + "<text>second</text><number>1</number>", "1",
         "first", 0, 1},
        {"an empty first text still counts", "<number>1</number><text/><text>second</text>", "1",
         "", 0, 0},
        {"a first text of white space only", "<number>1</number><text>  </text><text>second</text>",
         "1", "  ", 0, 0},
        {"two numbers",
         std::string("<number>7</number>") + kLink + "<number>8</number><text>t</text>", "7", "t",
         1, 0},
        {"a text inside a link is the link's, not the section's",
         std::string(kLink) + "<number>1</number><text>own</text>", "1", "own", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto episode = onlySection(c.body);
        // Ends the whole test at the first row without a section, as the lines below dereference
        // it.
        ASSERT_TRUE(episode);
        EXPECT_EQ(episode->number, c.number);
        // The text is optional, and an unset one equals no string, not even "". The row with the
        // empty first text therefore proves that the text was read and kept, not passed over.
        EXPECT_EQ(episode->text, c.text);
        EXPECT_EQ(episode->links.size(), c.links);
        EXPECT_EQ(episode->episodeEvents.size(), c.events);
    }
}

// The same rule one level down. A requirement or event between the two captions must still reach
// the link, and an empty first caption still wins over "Hide".
TEST(GamebookReaderRepeats, ALinkWithTwoCaptionsKeepsTheFirstAndItsOwnActions) {
    const struct {
        const char* what;
        const char* link;
        const char* caption;
        std::size_t requirements;
        std::size_t events;
    } cases[] = {
        {"two captions", "<link goto=\"2\"><text>Run</text><text>Hide</text></link>", "Run", 0, 0},
        {"the second caption after a requirement",
         "<link goto=\"2\"><text>Run</text><requirement><action>isHeroDead</action></requirement>"
         "<text>Hide</text></link>",
         "Run", 1, 0},
        {"the first caption empty",
         "<link "
         "goto=\"2\"><text/><event><action>AddBullet</action></event><text>Hide</text></link>",
         "", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto episode =
            onlySection(std::string("<number>1</number><text>Section</text>") + c.link);
        ASSERT_TRUE(episode);
        EXPECT_EQ(episode->text, "Section") << "a link's caption is never the section's text";
        // Must hold before links[0] is touched below.
        ASSERT_EQ(episode->links.size(), 1u);
        EXPECT_EQ(episode->links[0].text, c.caption);
        EXPECT_EQ(episode->links[0].requirements.size(), c.requirements);
        EXPECT_EQ(episode->links[0].linkEvents.size(), c.events);
    }
}

// The middle section has no text on purpose: a "text already seen" mark or a text left over from
// section 1 would show there or in section 3.
TEST(GamebookReaderRepeats, TheFirstTextOfOneSectionDoesNotCarryIntoTheNext) {
    const auto result = readGamebook(
        "<gamebook>"
        "<episode><number>1</number><text>one</text><text>uno</text></episode>"
        "<episode><number>2</number></episode>"
        "<episode><number>3</number><text>three</text></episode>"
        "</gamebook>");
    ASSERT_TRUE(result.gamebook) << result.error;
    const auto& sections = result.gamebook->Episodes;
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0]->text, "one");
    EXPECT_FALSE(sections[1]->text.has_value()) << "a section without text has none";
    EXPECT_EQ(sections[2]->text, "three");
}

}  // namespace
}  // namespace gloam::content
