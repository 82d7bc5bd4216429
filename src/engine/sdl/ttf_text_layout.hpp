// Text layout on real fonts: rich-text tags, word wrap, alignment and line spacing. The result
// is kept per (text, style, width), so drawing a section again costs one lookup.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/sdl/font_library.hpp"
#include "engine/text_layout.hpp"

namespace gloam::engine::sdl {

// Coordinates of a laid-out text are in layout units from the top-left corner of its box: x to
// the right, y downwards.
struct TextRun {
    std::string text;
    FontFace face;
    float size = 0;
    Color color;           // from a colour tag; white when colored is false
    bool colored = false;  // a colour tag is in force (else the widget's colour shows)
    bool bold = false;     // as asked by the style or a tag (the face may be a real bold one)
    bool italic = false;
    bool underline = false;
    bool strike = false;
    float x = 0;  // left edge, alignment included
    float width = 0;
    float baseline = 0;  // y of the baseline
    float ascent = 0;    // of the face at the run's size
    float descent = 0;
};

struct InlineSprite {
    std::string set;  // the picture set's name
    int index = 0;
    std::string resource;  // "Sprites/Sets/SET_INDEX"
    Rect box;              // x, y (top), width, height
    bool found = false;    // the picture exists
};

struct TextLine {
    float top = 0;
    float height = 0;
    float baseline = 0;  // from the text's top
    float offset = 0;    // x of the line's first content
    float width = 0;     // of the content, trailing spaces left out
    TextAlign align = TextAlign::Left;
    std::vector<std::size_t> runs;     // indices into LaidOutText::runs
    std::vector<std::size_t> sprites;  // indices into LaidOutText::sprites
};

struct LaidOutText {
    std::vector<TextLine> lines;
    std::vector<TextRun> runs;
    std::vector<InlineSprite> sprites;
    float width = 0;     // of the widest line
    float height = 0;    // of all lines
    float boxWidth = 0;  // the width lines are aligned in
};

using LaidOutTextPtr = std::shared_ptr<const LaidOutText>;

class TtfTextLayout final : public TextLayoutEngine {
  public:
    explicit TtfTextLayout(FontLibrary& fonts = FontLibrary::shared());

    TextMetrics measure(std::string_view text, const TextStyle& style, float maxWidth) override;

    // The layout of a text in a box maxWidth wide (lines wrap there when the style wraps;
    // alignment uses it when it is finite). Cached.
    LaidOutTextPtr layout(std::string_view text, const TextStyle& style, float maxWidth);

    FontLibrary& fonts() { return fonts_; }
    // Drops every cached layout.
    void clearCache();
    std::size_t cachedLayouts() const { return cache_.size(); }

    // How many layouts are kept; the least recently used goes first.
    static constexpr std::size_t kCacheSize = 512;
    // An inline picture is this many times the font size high.
    static constexpr float kSpriteHeight = 1.2f;

  private:
    LaidOutTextPtr compute(std::string_view text, const TextStyle& style, float maxWidth);

    struct Entry {
        std::string key;
        LaidOutTextPtr layout;
    };
    FontLibrary& fonts_;
    std::list<Entry> order_;  // most recent first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> cache_;
};

}  // namespace gloam::engine::sdl
