// Rich-text tags and the text layout on the shipped fonts, on arbitrary text and styles: the
// tags split into tokens that give the text back, and every laid-out line, run and inline
// picture has a finite place.
//
// Input: a flags byte (bold, italic, wrap, rich, alignment), a font byte, a size byte, a width
// byte, then the text.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/sdl/rich_text.hpp"
#include "engine/sdl/ttf_text_layout.hpp"
#include "fuzz_support.hpp"

namespace {

bool finite(float v) {
    return std::isfinite(v);
}

}  // namespace

// Turns the leading bytes into a style, checks the tokens of the text, then lays out the same text
// and checks the geometry. The first rule that fails aborts the run through fuzz::check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gloam;
    using engine::sdl::RichToken;
    fuzz::quietSetup();
    // The four style bytes must be there before they are read, and size - 4 below would wrap round
    // without this. An input of exactly four bytes goes on with an empty text.
    if (size < 4) return 0;
    static const char* const kFonts[] = {"", "Fonts/PTSans-Regular", "Fonts/KellySlab-Regular",
                                         "Fonts/PTSerif-Bold", "Fonts/NoSuchFont"};
    static const engine::TextAlign kAligns[] = {engine::TextAlign::Left, engine::TextAlign::Centre,
                                                engine::TextAlign::Right,
                                                engine::TextAlign::Justified};
    engine::TextStyle style;
    style.bold = data[0] & 1;
    style.italic = data[0] & 2;
    style.wrap = data[0] & 4;
    style.rich = data[0] & 8;
    // Bits 4 and 5 pick the alignment: 0x2C sets wrap and rich and gives index 2, Right.
    style.align = kAligns[(data[0] >> 4) & 3];
    // Bit 6 lies outside the alignment mask, so 0x40 means wider spacing with Left alignment.
    style.lineSpacing = (data[0] & 64) ? 1.5f : 1.0f;
    style.font = kFonts[data[1] % std::size(kFonts)];
    // The size runs from 1 to 120 and is never zero: byte 119 gives 120, byte 120 gives 1 again.
    style.size = static_cast<float>(data[2] % 120 + 1);
    // Widths go from 0 to 1270 in steps of 5; byte 255 stands for no limit, and the results
    // checked below must be finite even then.
    const float width =
        data[3] == 255 ? std::numeric_limits<float>::infinity() : static_cast<float>(data[3]) * 5;
    const std::string_view text = fuzz::asText(data + 4, size - 4);

    const auto tokens = engine::sdl::tokenizeRichText(text, style.rich);
    std::string plain;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const auto& t = tokens[i];
        if (t.kind == RichToken::Kind::Text) {
            fuzz::check(!t.text.empty(), "a text token holds text");
            fuzz::check(t.text.find('\n') == std::string::npos, "a text token holds no line feed");
            // The test for i == 0 comes first so that tokens[i - 1] is never read before the
            // start.
            fuzz::check(i == 0 || tokens[i - 1].kind != RichToken::Kind::Text,
                        "consecutive text is one token");
            plain += t.text;
        } else if (t.kind == RichToken::Kind::LineFeed) {
            plain += '\n';
        } else {
            fuzz::check(style.rich, "plain text has no tags");
        }
    }
    // Tags add nothing to plain, so it can be compared with the source only when rich is off.
    if (!style.rich) {
        // A carriage return, alone or before a line feed, ends a line as a line feed does.
        std::string lines;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Only the carriage return of a pair is dropped: "a\r\nb\rc" becomes "a\nb\nc", and
            // one at the very end still becomes a line feed.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
            lines += text[i] == '\r' ? '\n' : text[i];
        }
        fuzz::check(plain == lines, "plain text comes back whole from its tokens");
    }

    // Kept from one input to the next, so cached layouts pile up until the clearing at the end.
    static engine::sdl::TtfTextLayout layout;
    const auto laid = layout.layout(text, style, width);
    fuzz::check(laid != nullptr, "every text has a layout");
    fuzz::check(
        finite(laid->width) && laid->width >= 0 && finite(laid->height) && laid->height >= 0,
        "the size of a text is finite");
    for (const auto& line : laid->lines) {
        fuzz::check(finite(line.top) && finite(line.height) && finite(line.baseline) &&
                        finite(line.offset) && finite(line.width),
                    "a line has a finite place");
        // Lines refer to runs and pictures by index, so an index equal to the count is already out
        // of range.
        for (const auto r : line.runs)
            fuzz::check(r < laid->runs.size(), "a line's runs exist");
        for (const auto s : line.sprites)
            fuzz::check(s < laid->sprites.size(), "a line's pictures exist");
    }
    for (const auto& run : laid->runs)
        fuzz::check(finite(run.x) && finite(run.width) && run.width >= 0 && finite(run.baseline),
                    "a run has a finite place");
    for (const auto& sprite : laid->sprites)
        fuzz::check(finite(sprite.box.width) && finite(sprite.box.height) &&
                        sprite.box.width >= 0 && sprite.box.height >= 0,
                    "an inline picture has a finite size");
    const auto metrics = layout.measure(text, style, width);
    fuzz::check(metrics.width == laid->width && metrics.height == laid->height,
                "measuring gives the size of the layout");
    // Bounds the cache over a long session; it comes after the last use of laid.
    if (layout.cachedLayouts() > 64) layout.clearCache();
    return 0;
}
