/*
 * Checks how rich text is cut into tokens and which values the tags carry. shape() folds a token
 * list into a short string, so that a table of texts can be compared with expected shapes in one
 * loop; the other tests read the colour, size, alignment and sprite fields of single tokens. The
 * second argument of tokenizeRichText switches tag reading on or off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/rich_text.hpp"

namespace gloam::engine::sdl {
namespace {

// One letter per token: T text, L line feed, O open, C close, S sprite; text tokens in braces.
std::string shape(const std::vector<RichToken>& tokens) {
    std::string out;
    for (const auto& t : tokens) {
        switch (t.kind) {
            case RichToken::Kind::Text:
                out += "T{" + t.text + "}";
                break;
            case RichToken::Kind::LineFeed:
                out += "L";
                break;
            case RichToken::Kind::Open:
                out += "O";
                break;
            case RichToken::Kind::Close:
                out += "C";
                break;
            case RichToken::Kind::Sprite:
                out += "S";
                break;
        }
    }
    return out;
}

TEST(RichTextTokens, ShapesOfTexts) {
    struct Case {
        const char* text;
        const char* shape;
    };
    // A tag that is unknown, unclosed or badly valued stays as literal text and shares one token
    // with the words after it: "<size=abc>x" gives a single T, not two. Text before a real tag
    // ends there, so "<<b>x" gives T{<}, O, T{x}.
    const Case cases[] = {
        {"plain words", "T{plain words}"},
        {"<b>Run!</b>", "OT{Run!}C"},
        {"a<br>b", "T{a}LT{b}"},
        {"a<br/>b\nc", "T{a}LT{b}LT{c}"},
        {"line\r\nnext", "T{line}LT{next}"},
        {"<sic> stays", "T{<sic> stays}"},
        {"a < b and c > d", "T{a < b and c > d}"},
        {"<b unclosed", "T{<b unclosed}"},
        {"<<b>x", "T{<}OT{x}"},
        {"<color=red>x", "T{<color=red>x}"},
        {"<color=#8C1C13>x</color>", "OT{x}C"},
        {"<color=\"#8C1C1380\">x", "OT{x}"},
        {"<size=48>big</size>", "OT{big}C"},
        {"<size=abc>x", "T{<size=abc>x}"},
        {"<align=\"center\">c</align>", "OT{c}C"},
        {"<align=\"middle\">c", "T{<align=\"middle\">c}"},
        {"<sprite=\"separator\" index=0>", "S"},
        {"<sprite=separator>", "S"},
        {"<sprite index=2>", "T{<sprite index=2>}"},
        {"<sprite=\"separator\" index=-1>", "T{<sprite=\"separator\" index=-1>}"},
        {"</unknown>", "T{</unknown>}"},
        {"<B>up</B>", "OT{up}C"},
        {"<b=1>x", "T{<b=1>x}"},
        {"", ""},
        {"<", "T{<}"},
        {">", "T{>}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shape(tokenizeRichText(c.text, true)), c.shape) << c.text;
    }
}

TEST(RichTextTokens, PlainTextKeepsTags) {
    // Line feeds split the text even with tags off; the tags themselves stay in it.
    EXPECT_EQ(shape(tokenizeRichText("<b>x</b>\ny", false)), "T{<b>x</b>}LT{y}");
}

TEST(RichTextTokens, TagValues) {
    // at(0) throws on an empty list, so a missing token fails the test instead of being read out
    // of bounds.
    const auto color = tokenizeRichText("<color=#8C1C1380>", true).at(0);
    EXPECT_EQ(color.tag, RichTag::Color);
    // Two hex digits per channel, divided by 255: 8C is 140, about 0.549, and the fourth pair, 80,
    // is an alpha of about 0.502.
    EXPECT_NEAR(color.color.r, 0x8C / 255.0f, 1e-6);
    EXPECT_NEAR(color.color.a, 0x80 / 255.0f, 1e-6);

    const auto size = tokenizeRichText("<size=48>", true).at(0);
    EXPECT_EQ(size.tag, RichTag::Size);
    EXPECT_FLOAT_EQ(size.size, 48);
    EXPECT_FALSE(size.relativeSize);
    // A percentage is kept as a factor, 150% as 1.5, and relativeSize tells it from an absolute
    // size such as 48.
    const auto relative = tokenizeRichText("<size=150%>", true).at(0);
    EXPECT_TRUE(relative.relativeSize);
    EXPECT_FLOAT_EQ(relative.size, 1.5f);

    // The value may stand with or without quotes; both forms occur here.
    const struct {
        const char* text;
        TextAlign align;
    } aligns[] = {{"<align=\"left\">", TextAlign::Left},
                  {"<align=center>", TextAlign::Centre},
                  {"<align=\"right\">", TextAlign::Right}};
    for (const auto& a : aligns) {
        EXPECT_EQ(tokenizeRichText(a.text, true).at(0).align, a.align) << a.text;
    }

    const auto sprite = tokenizeRichText("<sprite=\"dice\" index=3>", true).at(0);
    EXPECT_EQ(sprite.spriteSet, "dice");
    EXPECT_EQ(sprite.spriteIndex, 3);
    // Set name and index are joined with an underscore, the pattern by which the fixture names
    // separator_0.
    EXPECT_EQ(spriteSetPicture(sprite.spriteSet, sprite.spriteIndex), "Sprites/Sets/dice_3");
}

}  // namespace
}  // namespace gloam::engine::sdl
