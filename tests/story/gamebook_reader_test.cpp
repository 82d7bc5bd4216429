/*
 * Checks how gamebook XML becomes sections, links, requirements and events, and which documents
 * are refused. One group of tests loads named fixture documents through the repository, where a
 * refusal shows as a null gamebook and a line in the log. The other passes XML strings straight to
 * readGamebook, where a refusal shows as a null gamebook with an error text and, where a place is
 * known, an offset into the input. The last test covers turning such an offset into a line number.
 */
#include <gtest/gtest.h>

#include "story/gamebook_reader.hpp"
#include "story/gamebook_repository.hpp"
#include "story/xml_records.hpp"
#include "test_support.hpp"

namespace gloam::content {
namespace {

class GamebookReaderTest : public test::GameTest {
  protected:
    // Hands over ownership, so each test holds its own gamebook and must keep it alive while it
    // uses references to the sections inside.
    std::unique_ptr<Gamebook> load() {
        return GamebookRepository::LoadGamebookFromXML("book_small");
    }
};

TEST_F(GamebookReaderTest, ReadsSectionsLinksRequirementsAndEventsInDocumentOrder) {
    const auto book = load();
    ASSERT_TRUE(book);
    // Guards the indexing here and fixes the size of the fixture: a section added to book_small
    // must be counted here and in the lookup test.
    ASSERT_EQ(book->Episodes.size(), 5u);
    const auto& first = *book->Episodes[0];
    EXPECT_EQ(first.number, "17");
    // Square-bracket markup is ordinary text to the reader and comes through untouched.
    EXPECT_EQ(first.text, "You taste salt. [b]Run![/b] & do not look back.");
    ASSERT_EQ(first.episodeEvents.size(), 1u);
    EXPECT_EQ(first.episodeEvents[0].method, "ChangeStats");
    // Parameters stay strings at this stage, even "-2"; turning them into numbers is left to
    // whoever runs the action.
    EXPECT_EQ(first.episodeEvents[0].methodParameters.parameters,
              (std::vector<std::string>{"HP", "-2"}));
    ASSERT_EQ(first.links.size(), 2u);
    EXPECT_EQ(first.links[0].id, "a");
    EXPECT_EQ(first.links[0].goTo, "18");
    EXPECT_EQ(first.links[0].text, "Take the stairs");
    ASSERT_EQ(first.links[0].requirements.size(), 1u);
    EXPECT_EQ(first.links[0].requirements[0].method, "CheckItem");
    EXPECT_TRUE(first.links[0].linkEvents.empty());
    ASSERT_EQ(first.links[1].linkEvents.size(), 1u);
    EXPECT_EQ(first.links[1].linkEvents[0].methodParameters.parameters,
              (std::vector<std::string>{"chandelier"}));
}

// Section events and link events go to separate lists, each in its own document order. What the
// document leaves out stays an unset optional, so a missing text or link id can be told from an
// empty one.
TEST_F(GamebookReaderTest, InterleavedChildrenKeepTheirOwnOrder) {
    const auto book = load();
    ASSERT_TRUE(book);
    const auto& second = *book->Episodes[1];
    EXPECT_EQ(second.number, "18");
    EXPECT_FALSE(second.text.has_value());
    ASSERT_EQ(second.episodeEvents.size(), 2u);
    EXPECT_EQ(second.episodeEvents[0].method, "AddBullet");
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
    // An empty number element gives a set, empty string, unlike the unset text of section 18
    // above.
    EXPECT_EQ(fourth.number, "");
    EXPECT_EQ(fourth.text, "   ");
    EXPECT_TRUE(fourth.links.empty());
    EXPECT_TRUE(fourth.episodeEvents.empty());
}

// Lookup compares the number as written, without trimming or folding case: "17 " and "awakening"
// both miss. A miss gives a non-null section with nothing set, so callers may dereference the
// result without a check.
TEST_F(GamebookReaderTest, LookupIsExactAndTakesTheFirstOfDuplicates) {
    const auto book = load();
    ASSERT_TRUE(book);
    // The text is that of Episodes[0], which shows that the earliest section numbered 17 is the
    // one returned.
    EXPECT_EQ(book->getEpisodeById("17")->text, "You taste salt. [b]Run![/b] & do not look back.");
    EXPECT_EQ(book->getEpisodeById("Awakening")->number, "Awakening");
    for (const char* missing : {"17 ", "awakening", "99", " 17"}) {
        SCOPED_TRACE(missing);
        const auto empty = book->getEpisodeById(missing);
        ASSERT_TRUE(empty);
        EXPECT_FALSE(empty->number.has_value());
        EXPECT_FALSE(empty->text.has_value());
        EXPECT_TRUE(empty->links.empty());
    }
    EXPECT_EQ(book->Episodes.size(), 5u) << "an empty lookup result is not added";
}

// Each row fails at a different stage: the name is refused, the resource is not found, the XML
// does not parse, or the root element is the wrong one. Names that climb out with "../" or start
// at "/" are refused as names, not reported as missing.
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
        // Without this, a line logged for an earlier row could satisfy the checks of the next.
        log.clear();
        EXPECT_EQ(GamebookRepository::LoadGamebookFromXML(c.resource), nullptr);
        EXPECT_TRUE(log.contains(c.reason));
        EXPECT_GE(log.count(engine::LogLevel::Error), 1);
    }
}

// Decimal 49 is the character "1". Hexadecimal 44F lies above 7F, so it takes two bytes in UTF-8:
// the upper bits 10001 give D1 and the lower six 001111 give 8F.
TEST(GamebookReaderText, EntitiesAndCharacterReferencesAreResolved) {
    const auto result = readGamebook(
        "<gamebook><episode><number>&#49;</number><text>a &lt; b "
        "&#x44F;</text></episode></gamebook>");
    ASSERT_TRUE(result.gamebook) << result.error;
    EXPECT_EQ(result.gamebook->Episodes[0]->number, "1");
    EXPECT_EQ(result.gamebook->Episodes[0]->text, "a < b \xD1\x8F");
}

TEST_F(GamebookReaderTest, DocumentsThatAreNotWellFormedGiveNoGamebookAndOneLogLine) {
    const struct {
        const char* resource;
        const char* reason;
    } cases[] = {
        {"entity_book", "the entity &nbsp; is not declared"},
        {"two_roots_book", "a second root element <gamebook> after <gamebook>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resource);
        log.clear();
        EXPECT_EQ(GamebookRepository::LoadGamebookFromXML(c.resource), nullptr);
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
        // The log line has to name the document as well as the reason, since the caller gets
        // nothing but a null pointer.
        EXPECT_TRUE(log.contains(std::string("the gamebook '") + c.resource + "'"));
        EXPECT_TRUE(log.contains(c.reason));
    }
}

// The one section of a document made of a single <episode> body.
EpisodePtr readSection(const std::string& body) {
    auto result = readGamebook("<gamebook><episode>" + body + "</episode></gamebook>");
    EXPECT_TRUE(result.gamebook) << result.error;
    if (!result.gamebook || result.gamebook->Episodes.size() != 1) return nullptr;
    return result.gamebook->Episodes[0];
}

// The text is the character data of the element and all its descendants, joined in document order
// with no trimming, while comments and processing instructions add nothing. In the third row the
// blank inside the i element counts like the two around it, giving three spaces. References are
// resolved once: "&amp;nbsp;" becomes "&nbsp;" and is not looked at again. Inside CDATA an
// ampersand is an ordinary character.
TEST(GamebookReaderText, TextKeepsItsWhitespaceCdataAndNestedElements) {
    const struct {
        const char* xml;
        const char* text;
    } cases[] = {
        {"<text>a <b>x</b> <i>y</i></text>", "a x y"},
        {"<text>\n  one\n  <b>two</b>\n</text>", "\n  one\n  two\n"},
        {"<text><b>x</b> <i> </i> <b>y</b></text>", "x   y"},
        {"<text><![CDATA[a < b]]></text>", "a < b"},
        {"<text>if <![CDATA[<x> & &nbsp;]]> then</text>", "if <x> & &nbsp; then"},
        {"<text><b><![CDATA[deep]]> er</b></text>", "deep er"},
        {"<text>a<!-- not text -->b<?pi not text?>c</text>", "abc"},
        {"<text>&amp;nbsp; &#160;</text>", "&nbsp; \xC2\xA0"},
        {"<text/>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const auto episode = readSection(std::string("<number>1</number>") + c.xml);
        ASSERT_TRUE(episode);
        EXPECT_EQ(episode->text, c.text);
    }
}

// White space, stray words, comments and other elements between parameters are ignored, so an
// indented list reads the same as a compact one. White space inside a parameter belongs to its
// value, and an empty parameter element still counts as one value, "". Of two parameters blocks
// the first is kept.
TEST(GamebookReaderText, OnlyParameterElementsAreParameters) {
    const struct {
        const char* parameters;
        std::vector<std::string> read;
    } cases[] = {
        {"<parameters> </parameters>", {}},
        {"<parameters>\n    \n</parameters>", {}},
        {"<parameters><!-- none --></parameters>", {}},
        {"<parameters/>", {}},
        {"<parameters>stray<parameter>a</parameter></parameters>", {"a"}},
        {"<parameters><parameter>a</parameter> </parameters>", {"a"}},
        {"<parameters>\n  <parameter>a</parameter>\n  <parameter>b</parameter>\n</parameters>",
         {"a", "b"}},
        {"<parameters><parameter>a</parameter><note>n</note><parameter>b</parameter></parameters>",
         {"a", "b"}},
        {"<parameters><parameter>\n  -2\n</parameter></parameters>", {"\n  -2\n"}},
        {"<parameters><parameter/><parameter><![CDATA[x]]></parameter></parameters>", {"", "x"}},
        {"<parameters><parameter>a</parameter></parameters><parameters><parameter>b</parameter>"
         "</parameters>",
         {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters);
        // The two adjacent literals are joined by the compiler before the string is built, so the
        // event opens once and is closed after the row's parameters.
        const auto episode = readSection(std::string("<number>1</number><event><action>"
                                                     "AddBullet</action>") +
                                         c.parameters + "</event>");
        ASSERT_TRUE(episode);
        ASSERT_EQ(episode->episodeEvents.size(), 1u);
        EXPECT_EQ(episode->episodeEvents[0].method, "AddBullet");
        EXPECT_EQ(episode->episodeEvents[0].methodParameters.parameters, c.read);
    }
}

// A reader that called itself once per nesting level could run out of stack at this depth and
// crash instead of failing a check, so the walk over nested text has to keep its own list of open
// elements or work in some other way without deep calls.
TEST(GamebookReaderText, DeeplyNestedTextIsReadWithoutExhaustingTheStack) {
    constexpr int kDepth = 60000;
    std::string xml = "<gamebook><episode><number>1</number><text>top ";
    for (int i = 0; i < kDepth; ++i)
        xml += "<b>";
    xml += "bottom";
    for (int i = 0; i < kDepth; ++i)
        xml += "</b>";
    xml += " end</text></episode></gamebook>";
    // The string is handed over, not copied; it runs to more than 400,000 characters and is not
    // used again.
    const auto result = readGamebook(std::move(xml));
    ASSERT_TRUE(result.gamebook) << result.error;
    EXPECT_EQ(result.gamebook->Episodes[0]->text, "top bottom end");
}

// Each row gives a document, a part of the expected message and the text that must stand at the
// reported offset. The character references cover zero, a value past the last code point 10FFFF, a
// surrogate (D800) and one with no digits.
TEST(GamebookReaderText, DocumentsThatAreNotWellFormedAreRefusedWithTheirPlace) {
    const struct {
        std::string xml;
        const char* reason;
        const char* at;  // the text at the reported offset
    } cases[] = {
        {"<gamebook><episode><text>a&nbsp;b</text></episode></gamebook>", "&nbsp; is not declared",
         "&nbsp;"},
        {"<gamebook><episode><number>1</number></episode></gamebook>\n<gamebook/>",
         "a second root element <gamebook>", "<gamebook/>"},
        {"<gamebook/>\n<other/>", "a second root element <other>", "<other/>"},
        {"<gamebook/>\ntrailing words\n", "text outside the root element", "trailing"},
        {"words first<gamebook/>", "text outside the root element", "words"},
        {"<gamebook/><![CDATA[x]]>", "text outside the root element", "x]]>"},
        {"<!DOCTYPE gamebook [<!ENTITY nbsp \"&#160;\">]>\n<gamebook><episode><text>a&nbsp;"
         "</text></episode></gamebook>",
         "declarations in a DOCTYPE are not read", "&nbsp;"},
        {"<gamebook><episode><link goto=\"&dest;\"/></episode></gamebook>",
         "&dest; is not declared", "&dest;"},
        {"<gamebook><episode><text>salt & pepper</text></episode></gamebook>",
         "an '&' that starts no reference", "& pepper"},
        {"<gamebook><episode><text>&#0;</text></episode></gamebook>", "&#0; names no character",
         "&#0;"},
        {"<gamebook><episode><text>&#x110000;</text></episode></gamebook>",
         "&#x110000; names no character", "&#x110000;"},
        {"<gamebook><episode><text>&#xD800;</text></episode></gamebook>",
         "&#xD800; names no character", "&#xD800;"},
        {"<gamebook><episode><text>&#;</text></episode></gamebook>", "&#; names no character",
         "&#;"},
        {"<gamebook><episode></gamebook>", "not well-formed", ""},
        {"", "no root element", ""},
        {"<!-- only a comment -->", "no root element", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        // The row keeps its own XML, which is needed again below to look up the offset.
        const auto result = readGamebook(c.xml);
        EXPECT_EQ(result.gamebook, nullptr);
        EXPECT_NE(result.error.find("not well-formed XML"), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        // An empty string here means that the row makes no demand on the offset, as for a document
        // without a root element.
        if (*c.at) {
            ASSERT_GE(result.errorOffset, 0);
            // Searching backwards from position 0 can match at the start alone, so this asks
            // whether the rest of the document begins with the expected text. For the CDATA row
            // the offset is 20: 11 characters of root element and 9 of CDATA opening, so it points
            // at the content, not at the bracket.
            EXPECT_EQ(c.xml.substr(static_cast<std::size_t>(result.errorOffset)).rfind(c.at, 0), 0u)
                << "offset " << result.errorOffset;
        }
    }
}

// The counterpart of the refusals above: an XML declaration, a DOCTYPE without declarations of its
// own, comments on either side of the root and a leading byte order mark are all fine. An
// ampersand in a comment, a processing instruction or CDATA starts no reference and must not be
// reported as a bad one.
TEST(GamebookReaderText, WhatXmlAllowsAroundTheRootIsAccepted) {
    const char* documents[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE gamebook>\n<gamebook/>\n",
        "<!-- Q&A: no reference here -->\n<gamebook><!-- & --></gamebook>\n<!-- after -->\n",
        "<gamebook><?note a & b?><episode><text><![CDATA[&bogus; & more]]></text></episode>"
        "</gamebook>",
        "<gamebook><episode><link goto=\"a&amp;b\" id=\"&#x31;\"/></episode></gamebook>",
        "\xEF\xBB\xBF<gamebook/>",
    };
    for (const char* xml : documents) {
        SCOPED_TRACE(xml);
        const auto result = readGamebook(xml);
        EXPECT_TRUE(result.gamebook) << result.error;
    }
    // Picks the row with the link by its position, so rows put in before it would shift the index.
    // The link is copied because the gamebook it comes from is gone at the end of this statement.
    const auto link = readGamebook(documents[3]).gamebook->Episodes[0]->links[0];
    EXPECT_EQ(link.goTo, "a&b");
    EXPECT_EQ(link.id, "1");
}

// The line is one more than the number of newlines before the offset, so a newline belongs to the
// line it ends. Offset 4 is the newline of the empty third line, with two newlines before it, and
// gives 3. An offset past the end gives the last line, 4, and a negative one gives 0, which is no
// line.
TEST(XmlRecords, LinesOfOffsets) {
    const std::string text = "a\nb\n\nc";
    const struct {
        std::ptrdiff_t offset;
        int line;
    } cases[] = {{-1, 0}, {0, 1}, {1, 1}, {2, 2}, {4, 3}, {5, 4}, {99, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(lineAt(text, c.offset), c.line) << c.offset;
}

}  // namespace
}  // namespace gloam::content
