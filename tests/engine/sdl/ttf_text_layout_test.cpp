/*
 * Lays marked-up text out in boxes of chosen widths and checks the resulting geometry, fonts and
 * caching. A test makes a TextStyle, passes it with a text to the fixture's layout object, and
 * reads back lines, runs and sprites. Runs and sprites sit in flat lists on the whole layout, and
 * a line holds only indexes into them, so a line's first run is t->runs[line.runs[0]]. Where exact
 * line heights or word widths matter, the expected values come from the layout's own fonts() and
 * not from fixed pixel counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/sdl/ttf_text_layout.hpp"
#include "sdl_fixture.hpp"

namespace gloam::engine::sdl {
namespace {

// GoogleTest builds a new fixture for each test, so layouts cached in one test cannot be returned
// in another. Within a test, calls share the one layout object and its cache.
class TextLayoutTest : public test::SdlTest {
  protected:
    // Turns tag parsing on; a style without rich keeps tags as ordinary text, as
    // PlainTextKeepsTagsAndWrapOffKeepsOneLine shows. Size 36 is the base that later figures rest
    // on, such as 50% giving 18.
    TextStyle rich(float size = 36) {
        TextStyle s;
        s.size = size;
        s.rich = true;
        return s;
    }
    // The runs of a layout joined as "text|text|...".
    static std::string runTexts(const LaidOutText& t) {
        // The bar shows where one run stops and the next starts, so spaces between tags become
        // visible: runs "blood", " " and "big" give "blood| |big".
        std::string out;
        for (const auto& r : t.runs)
            out += (out.empty() ? "" : "|") + r.text;
        return out;
    }
    TtfTextLayout layout;
};

TEST_F(TextLayoutTest, WordsWrapAtTheWidthAndNoLineCouldTakeTheNextWord) {
    const std::string text =
        "The lamp gutters and the corridor folds away into a dark that smells of wet stone, "
        "old paper and something sweeter underneath it all.";
    const auto style = rich();
    const float width = 600;
    const auto t = layout.layout(text, style, width);
    // At least three lines are needed so that the next-word check below runs at least twice.
    ASSERT_GT(t->lines.size(), 2u);
    auto& fonts = layout.fonts();
    // Words are measured again in this face, so it has to be the one rich() text is set in, or the
    // widths would not compare.
    const auto& face = fonts.face("", false, false);
    const float space = fonts.width(face, style.size, " ");
    for (std::size_t i = 0; i < t->lines.size(); ++i) {
        const auto& line = t->lines[i];
        EXPECT_LE(line.width, width) << "line " << i;
        ASSERT_EQ(line.runs.size(), 1u);
        // The last line has no following word to test.
        if (i + 1 < t->lines.size()) {
            const auto& next = t->runs[t->lines[i + 1].runs.front()].text;
            // When the next line holds a single word, find returns npos and substr takes the whole
            // text, which is that word.
            const auto firstWord = next.substr(0, next.find(' '));
            // Proves the break was needed. Say a line is 560 wide, the space 9 and the next word
            // 45: together 614, over 600, so the word rightly moved down.
            EXPECT_GT(line.width + space + fonts.width(face, style.size, firstWord), width)
                << "\"" << firstWord << "\" would have fitted on line " << i;
        }
    }
    // Every word is kept, in order.
    std::string joined;
    // The space at a line break belongs to neither run, so one is put back between runs. A run
    // that kept its trailing space would give a double space and fail the comparison.
    for (const auto& r : t->runs)
        joined += (joined.empty() ? "" : " ") + r.text;
    EXPECT_EQ(joined, text);
}

TEST_F(TextLayoutTest, HeightIsTheSumOfLinesAndFollowsLineSpacing) {
    auto style = rich();
    const auto one = layout.layout("Ash", style, 1000);
    ASSERT_EQ(one->lines.size(), 1u);
    const auto metrics = layout.fonts().metrics(layout.fonts().face("", false, false), 36);
    EXPECT_FLOAT_EQ(one->height, metrics.lineSkip);
    // The check above only compares the layout with the font's own figure, so these two bounds
    // hold that figure itself to a plausible range: above 36 and below 57.6 for size 36.
    EXPECT_GT(one->height, 36 * 1.0f);
    EXPECT_LT(one->height, 36 * 1.6f);

    const auto three = layout.layout("Ash<br>and<br>bone", style, 1000);
    ASSERT_EQ(three->lines.size(), 3u);
    // Running total of the heights so far. Each line's top must equal it, so lines stack without
    // gaps or overlaps.
    float sum = 0;
    for (const auto& l : three->lines) {
        EXPECT_FLOAT_EQ(l.top, sum);
        sum += l.height;
    }
    EXPECT_FLOAT_EQ(three->height, sum);
    EXPECT_FLOAT_EQ(three->height, 3 * metrics.lineSkip);

    // The same text and width are laid out again with only the spacing changed, so this also needs
    // the cache to tell styles apart by lineSpacing; otherwise the old height would come back.
    style.lineSpacing = 1.35f;
    EXPECT_FLOAT_EQ(layout.layout("Ash<br>and<br>bone", style, 1000)->height,
                    3 * metrics.lineSkip * 1.35f);

    const auto m = layout.measure("Ash<br>and<br>bone", rich(), 1000);
    EXPECT_EQ(m.lines, 3);
    EXPECT_FLOAT_EQ(m.height, 3 * metrics.lineSkip);
    // Empty text takes no height at all, not the height of one blank line.
    EXPECT_FLOAT_EQ(layout.measure("", rich(), 1000).height, 0);
}

TEST_F(TextLayoutTest, BoldAndItalicUseTheFamilysRealFaces) {
    const auto t =
        layout.layout("plain <b>bold</b> <i>slanted</i> <b><i>both</i></b>", rich(), 2000);
    EXPECT_EQ(runTexts(*t), "plain |bold| |slanted| |both");
    struct Expect {
        std::size_t run;
        const char* face;
        bool bold;
        bool italic;
    };
    // The spaces between the tags are runs 2 and 4, so the four styled pieces are runs 0, 1, 3 and
    // 5.
    const Expect expects[] = {{0, "Fonts/PTSerif-Regular", false, false},
                              {1, "Fonts/PTSerif-Bold", true, false},
                              {3, "Fonts/PTSerif-Italic", false, true},
                              {5, "Fonts/PTSerif-BoldItalic", true, true}};
    for (const auto& e : expects) {
        const auto& r = t->runs.at(e.run);
        EXPECT_EQ(r.face.path, e.face) << r.text;
        // The family has a real file for each of these styles, so nothing may be thickened or
        // slanted artificially.
        EXPECT_FALSE(r.face.synthBold || r.face.synthItalic) << r.text;
        EXPECT_EQ(r.bold, e.bold) << r.text;
        EXPECT_EQ(r.italic, e.italic) << r.text;
    }
    // Runs follow each other on one baseline.
    for (std::size_t i = 1; i < t->runs.size(); ++i) {
        EXPECT_NEAR(t->runs[i].x, t->runs[i - 1].x + t->runs[i - 1].width, 0.01f);
        EXPECT_FLOAT_EQ(t->runs[i].baseline, t->runs[0].baseline);
    }
}

TEST_F(TextLayoutTest, FacesTheFamilyLacksAreSynthesised) {
    auto& fonts = layout.fonts();
    struct Case {
        const char* font;
        bool bold;
        bool italic;
        const char* path;
        bool synthBold;
        bool synthItalic;
    };
    // A real file is preferred, and only the trait still lacking is synthesised: PTSans in bold
    // italic takes the Bold file and slants it. A face that is already bold keeps its weight when
    // only italic is asked for, so PTSerif-Bold leads to BoldItalic. An unknown font falls back to
    // PTSerif-Regular with nothing synthesised.
    const Case cases[] = {
        {"Fonts/PTSans-Regular", true, false, "Fonts/PTSans-Bold", false, false},
        {"Fonts/PTSans-Regular", false, true, "Fonts/PTSans-Regular", false, true},
        {"Fonts/PTSans-Regular", true, true, "Fonts/PTSans-Bold", false, true},
        {"Fonts/PTSerif-Bold", false, true, "Fonts/PTSerif-BoldItalic", false, false},
        {"Fonts/KellySlab-Regular", true, false, "Fonts/KellySlab-Regular", true, false},
        {"Fonts/KellySlab-Regular", false, true, "Fonts/KellySlab-Regular", false, true},
        {"Fonts/NoSuchFace", false, false, "Fonts/PTSerif-Regular", false, false},
    };
    for (const auto& c : cases) {
        const auto& f = fonts.face(c.font, c.bold, c.italic);
        EXPECT_EQ(f.path, c.path) << c.font;
        EXPECT_EQ(f.synthBold, c.synthBold) << c.font;
        EXPECT_EQ(f.synthItalic, c.synthItalic) << c.font;
    }
    // The fallback must leave the missing font's name in the log, since the text is still drawn
    // and nothing else would show the mistake.
    EXPECT_TRUE(log.contains("Fonts/NoSuchFace"));
}

TEST_F(TextLayoutTest, AlignmentOffsetsLines) {
    const float width = 900;
    struct Case {
        const char* text;
        TextAlign styleAlign;
        TextAlign lineAlign;
    };
    // The style gives the alignment a text starts with, and a tag overrides it. The last case
    // never closes its tag, which then holds to the end of the text.
    const Case cases[] = {
        {"Dusk", TextAlign::Left, TextAlign::Left},
        {"Dusk", TextAlign::Centre, TextAlign::Centre},
        {"Dusk", TextAlign::Right, TextAlign::Right},
        {"<align=\"center\">Dusk</align>", TextAlign::Left, TextAlign::Centre},
        {"<align=\"right\">Dusk", TextAlign::Centre, TextAlign::Right},
    };
    for (const auto& c : cases) {
        auto style = rich();
        style.align = c.styleAlign;
        const auto t = layout.layout(c.text, style, width);
        ASSERT_EQ(t->lines.size(), 1u) << c.text;
        const auto& line = t->lines[0];
        EXPECT_EQ(line.align, c.lineAlign) << c.text;
        const float room = width - line.width;
        const float expected = c.lineAlign == TextAlign::Centre  ? room / 2
                               : c.lineAlign == TextAlign::Right ? room
                                                                 : 0;
        EXPECT_NEAR(line.offset, expected, 0.01f) << c.text;
        // A run's x already includes the line's offset, so adding the offset again when drawing
        // would shift the text twice.
        EXPECT_NEAR(t->runs[line.runs[0]].x, expected, 0.01f) << c.text;
    }
    // An alignment closed at the end of a line leaves the next line as before.
    const auto mixed = layout.layout("<align=\"center\">middle</align>\nleft", rich(), width);
    ASSERT_EQ(mixed->lines.size(), 2u);
    EXPECT_EQ(mixed->lines[0].align, TextAlign::Centre);
    EXPECT_EQ(mixed->lines[1].align, TextAlign::Left);
    EXPECT_FLOAT_EQ(mixed->lines[1].offset, 0);
}

TEST_F(TextLayoutTest, JustifiedLinesFillTheWidthButTheLastOne) {
    auto style = rich();
    style.align = TextAlign::Justified;
    const auto t = layout.layout(
        "Rain on the shutters, rain on the slates, rain in the well where the bucket waits.", style,
        500);
    // With a single line the first would also be the last, and the last line is not stretched.
    ASSERT_GT(t->lines.size(), 1u);
    const auto& first = t->lines.front();
    const auto& lastRun = t->runs[first.runs.back()];
    EXPECT_NEAR(lastRun.x + lastRun.width, 500, 0.5f);
    const auto& last = t->lines.back();
    const auto& end = t->runs[last.runs.back()];
    // The limit is 499 and not 500, so a last line stretched to the full width fails even with a
    // little rounding.
    EXPECT_LT(end.x + end.width, 499);
}

TEST_F(TextLayoutTest, JustifiedLinesWidenOnlyTheSpacesBetweenWords) {
    auto style = rich();
    style.align = TextAlign::Justified;
    // "note" and "," are two runs of one word: the comma stays at the word's end.
    const auto t = layout.layout(
        "Someone is humming. <i>One low note</i>, held far longer than any breath should hold "
        "it, and <b>on</b>.",
        style, 700);
    ASSERT_GT(t->lines.size(), 1u);
    const auto& first = t->lines.front();
    bool found = false;
    // Starts at 1 because each run is compared with the one before it.
    for (std::size_t k = 1; k < first.runs.size(); ++k) {
        const auto& before = t->runs[first.runs[k - 1]];
        const auto& run = t->runs[first.runs[k]];
        // Only a run that is exactly a comma counts. In the source the comma is followed by " held
        // far longer", so this also relies on a justified line being cut into separate runs at its
        // spaces.
        if (run.text != ",") continue;
        found = true;
        EXPECT_EQ(before.text, "note");
        EXPECT_NEAR(run.x, before.x + before.width, 0.01f) << "the comma left its word";
    }
    EXPECT_TRUE(found) << "the first line ends after the comma";
    // The line must still reach the full 700, so the spare width has gone into the gaps between
    // words and was not simply left over.
    const auto& lastRun = t->runs[first.runs.back()];
    EXPECT_NEAR(lastRun.x + lastRun.width, 700, 0.5f);
}

TEST_F(TextLayoutTest, InlineSpriteTakesItsPlaceInTheLine) {
    auto style = rich(30);
    const float width = 960;
    const auto t = layout.layout(
        "Before\n<align=\"center\"><sprite=\"separator\" index=0>\n<i>after</i></align>", style,
        width);
    // The two newlines put the picture on a line of its own, between "Before" and "after".
    ASSERT_EQ(t->lines.size(), 3u);
    ASSERT_EQ(t->sprites.size(), 1u);
    const auto& s = t->sprites[0];
    EXPECT_TRUE(s.found);
    // The resource name is made from the tag's sprite name and index, joined by an underscore.
    EXPECT_EQ(s.resource, "Sprites/Sets/separator_0");
    // The sprite's height follows the text size and not the picture's pixels.
    EXPECT_FLOAT_EQ(s.box.height, 30 * TtfTextLayout::kSpriteHeight);
    // The picture's proportions are kept: 600 by 48 makes the box 12.5 times as wide as it is
    // high, so a height of 40 would give a width of 500.
    EXPECT_NEAR(s.box.width, s.box.height * 600 / 48, 0.01f);
    EXPECT_NEAR(s.box.x, (width - s.box.width) / 2, 0.01f) << "centred";
    const auto& line = t->lines[1];
    EXPECT_EQ(line.sprites, std::vector<std::size_t>{0});
    EXPECT_GE(s.box.y, line.top);
    EXPECT_LE(s.box.y + s.box.height, line.top + line.height + 0.01f);
    EXPECT_GE(line.height, s.box.height);
    // The italic word below is centred too.
    const auto& after = t->runs[t->lines[2].runs[0]];
    EXPECT_EQ(after.text, "after");
    EXPECT_TRUE(after.italic);
    EXPECT_NEAR(after.x, (width - after.width) / 2, 0.01f);

    // A picture wider than the box is scaled down to it.
    const auto narrow = layout.layout("<sprite=\"separator\" index=0>", style, 200);
    EXPECT_NEAR(narrow->sprites[0].box.width, 200, 0.01f);
    // A missing picture still takes its room, and is reported.
    const auto missing = layout.layout("<sprite=\"nothing\" index=4>", style, 200);
    ASSERT_EQ(missing->sprites.size(), 1u);
    EXPECT_FALSE(missing->sprites[0].found);
}

TEST_F(TextLayoutTest, ColourSizeUnderlineAndStrikeRuns) {
    const auto t = layout.layout(
        "<color=#8C1C13>blood</color> <size=72>big</size> <size=50%>small</size> <u>under</u> "
        "<s>struck</s>",
        rich(), 4000);
    // The words are the even runs, 0 to 8, and the spaces between them the odd ones, which is how
    // the indexes below are chosen.
    EXPECT_EQ(runTexts(*t), "blood| |big| |small| |under| |struck");
    EXPECT_EQ(t->runs[0].color, Color::rgb(0x8C1C13));
    EXPECT_TRUE(t->runs[0].colored);
    // The space after the closing tag is back to the style's own colour.
    EXPECT_FALSE(t->runs[1].colored);
    EXPECT_FLOAT_EQ(t->runs[2].size, 72);
    // A percentage is taken from the style's size: half of 36 is 18. Measured from the closed 72
    // tag before it, the result would be 36.
    EXPECT_FLOAT_EQ(t->runs[4].size, 18);
    EXPECT_TRUE(t->runs[6].underline);
    EXPECT_TRUE(t->runs[8].strike);
    EXPECT_FALSE(t->runs[6].strike);
    // The big run makes the line taller, and everything sits on one baseline.
    const auto plain = layout.layout("blood", rich(), 4000);
    // The largest run sets the height of the line. Size 72 against 36 should come near double, and
    // 1.5 leaves room for rounding in the font's metrics.
    EXPECT_GT(t->height, plain->height * 1.5f);
    for (const auto& r : t->runs)
        EXPECT_FLOAT_EQ(r.baseline, t->runs[0].baseline);
}

TEST_F(TextLayoutTest, BrokenMarkupIsDrawnOrRunsToTheEnd) {
    const auto unknown = layout.layout("a <sic> b", rich(), 2000);
    // An unknown tag stays in the text, and in the same run as the words around it.
    EXPECT_EQ(runTexts(*unknown), "a <sic> b");
    const auto unclosed = layout.layout("<b>bold to the end\nstill bold", rich(), 2000);
    // Neither a line break nor the missing closing tag ends the bold.
    for (const auto& r : unclosed->runs)
        EXPECT_TRUE(r.bold) << r.text;
    // Closing tags with nothing to close are dropped without being drawn.
    const auto stray = layout.layout("</b>x</i></align>", rich(), 2000);
    EXPECT_EQ(runTexts(*stray), "x");
    // Nothing breaks on odd input.
    const char* odd[] = {"<",
                         "<<<>>>",
                         "<b><b><b>",
                         "<size=0>x",
                         "<color=#>",
                         "<align=>",
                         "\n\n\n",
                         "   ",
                         "<sprite=>",
                         "\xff\xfe broken utf-8 \xc3",
                         "averyveryveryveryverylongwordwithoutanyspaceatallthatcannotfit"};
    // The narrow width of 100 sends the longer strings through wrapping as well. Only completion
    // and a height that is not negative are required, so what each string looks like is left open.
    for (const char* text : odd) {
        const auto t = layout.layout(text, rich(), 100);
        EXPECT_GE(t->height, 0) << text;
    }
}

TEST_F(TextLayoutTest, CyrillicAndFrenchAreMeasured) {
    const auto bg = layout.layout("Здравей, пътнико. Нощта е дълга.", rich(), 2000);
    const auto fr = layout.layout("« Où êtes-vous ? » cria-t-elle, cœur serré.", rich(), 2000);
    ASSERT_EQ(bg->lines.size(), 1u);
    ASSERT_EQ(fr->lines.size(), 1u);
    // A low bound that catches letters measured as nothing: the Bulgarian sentence has 32
    // characters, so 300 asks for little more than 9 units each at size 36.
    EXPECT_GT(bg->width, 300);
    EXPECT_GT(fr->width, 300);
    // Wrapping a Cyrillic line works on its spaces.
    EXPECT_GT(layout.layout("Здравей, пътнико. Нощта е дълга.", rich(), 250)->lines.size(), 1u);
}

TEST_F(TextLayoutTest, PlainTextKeepsTagsAndWrapOffKeepsOneLine) {
    TextStyle plain;
    plain.size = 36;
    // rich is left at its default here, so the tags come out as text.
    EXPECT_EQ(runTexts(*layout.layout("<b>x</b>", plain, 1000)), "<b>x</b>");
    plain.wrap = false;
    const auto t = layout.layout("a line far too long for its narrow little box", plain, 100);
    EXPECT_EQ(t->lines.size(), 1u);
    // With wrapping off the line runs past the box; it is neither cut nor shrunk to fit.
    EXPECT_GT(t->width, 100);
}

TEST_F(TextLayoutTest, LayoutsAreCachedByTextStyleAndWidth) {
    // The comparisons below are between the returned handles, not their contents, so equality
    // means the stored layout itself was given back.
    const auto a = layout.layout("<b>cached</b>", rich(), 500);
    EXPECT_EQ(layout.layout("<b>cached</b>", rich(), 500), a);
    // Each of these three calls changes one part of the key and leaves the rest alone: the width,
    // then the size, then the text.
    EXPECT_NE(layout.layout("<b>cached</b>", rich(), 501), a);
    EXPECT_NE(layout.layout("<b>cached</b>", rich(40), 500), a);
    EXPECT_NE(layout.layout("<b>cached!</b>", rich(), 500), a);
    // Each number is a new text and so a new entry. With the four layouts made above, that is 14
    // more than the cache may hold, and the count must still stop at kCacheSize.
    for (int i = 0; i < static_cast<int>(TtfTextLayout::kCacheSize) + 10; ++i) {
        layout.layout(std::to_string(i), rich(), 500);
    }
    EXPECT_EQ(layout.cachedLayouts(), TtfTextLayout::kCacheSize);
}

}  // namespace
}  // namespace gloam::engine::sdl
