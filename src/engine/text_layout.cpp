/*
 * Estimates the room text takes by counting characters, and holds the one shared engine that
 * measuring goes through. The estimate splits text into paragraphs, fills lines word by word and
 * multiplies the counts by sizes taken from the style. Installing another engine changes later
 * measurements everywhere.
 */
#include "engine/text_layout.hpp"

#include <algorithm>
#include <vector>

namespace gloam::engine {
namespace {

std::unique_ptr<TextLayoutEngine>& installed() {
    static std::unique_ptr<TextLayoutEngine> engine = std::make_unique<EstimatingTextLayout>();
    return engine;
}

// Splits into paragraphs (at newlines and, in rich text, at <br>) and drops tags.
std::vector<std::string> paragraphs(std::string_view text, bool rich) {
    // Starting with one empty paragraph lets a trailing newline count as a line: "a\n" gives "a"
    // and "".
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            out.emplace_back();
        } else if (rich && c == '<') {
            const auto close = text.find('>', i);
            // A "<" that is never closed stays as ordinary text.
            if (close == std::string_view::npos) {
                out.back() += c;
                continue;
            }
            if (text.substr(i, close - i + 1) == "<br>") out.emplace_back();
            i = close;
        } else {
            out.back() += c;
        }
    }
    return out;
}

// Code points, not bytes.
std::size_t length(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

TextMetrics EstimatingTextLayout::measure(std::string_view text, const TextStyle& style,
                                          float maxWidth) {
    const float charWidth = style.size * kCharacterWidth;
    const float lineHeight = style.size * kLineHeight * style.lineSpacing;
    TextMetrics m;
    if (text.empty()) return m;
    for (const auto& paragraph : paragraphs(text, style.rich)) {
        std::size_t lineChars = 0;
        auto endLine = [&] {
            m.width = std::max(m.width, static_cast<float>(lineChars) * charWidth);
            ++m.lines;
            lineChars = 0;
        };
        std::size_t start = 0;
        while (start <= paragraph.size()) {
            auto space = paragraph.find(' ', start);
            if (space == std::string::npos) space = paragraph.size();
            const std::size_t word =
                length(std::string_view(paragraph).substr(start, space - start));
            const std::size_t needed = lineChars == 0 ? word : lineChars + 1 + word;
            // A word too wide for a line of its own is not split, so the width can exceed
            // maxWidth.
            if (style.wrap && lineChars > 0 && static_cast<float>(needed) * charWidth > maxWidth) {
                endLine();
                lineChars = word;
            } else {
                lineChars = needed;
            }
            start = space + 1;
        }
        endLine();
    }
    m.height = static_cast<float>(m.lines) * lineHeight;
    return m;
}

TextLayoutEngine& TextLayout::engine() {
    return *installed();
}

std::unique_ptr<TextLayoutEngine> TextLayout::install(std::unique_ptr<TextLayoutEngine> engine) {
    if (!engine) engine = std::make_unique<EstimatingTextLayout>();
    // The caller now owns the old engine; references to it from engine() last only as long as that
    // pointer.
    std::swap(engine, installed());
    return engine;
}

}  // namespace gloam::engine
