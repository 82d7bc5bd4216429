// The markup of rich text: tags in angle brackets that change the style of what follows, break
// lines and place inline pictures. Parsing is pure text work, shared by the layout and tests.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/text_layout.hpp"

namespace gloam::engine::sdl {

enum class RichTag { Bold, Italic, Underline, Strike, Color, Size, Align };

struct RichToken {
    enum class Kind {
        Text,      // text: characters to draw (never holds a line feed)
        LineFeed,  // a line feed in the text or <br>
        Open,      // tag with its value
        Close,     // tag
        Sprite,    // spriteSet, spriteIndex
    };
    Kind kind = Kind::Text;
    std::string text;
    RichTag tag = RichTag::Bold;
    Color color;     // Open Color
    float size = 0;  // Open Size: layout units, or a fraction of the base size when relative
    bool relativeSize = false;
    TextAlign align = TextAlign::Left;  // Open Align
    std::string spriteSet;
    int spriteIndex = 0;

    friend bool operator==(const RichToken&, const RichToken&) = default;
};

// Splits text into tokens. With rich false only line feeds are special. A tag that is not
// understood (unknown name, bad value, no closing bracket) stays text, so it is drawn as
// written; consecutive text is joined into one token.
std::vector<RichToken> tokenizeRichText(std::string_view text, bool rich);

// The resource path of picture `index` of a named picture set: "Sprites/Sets/NAME_INDEX".
std::string spriteSetPicture(std::string_view set, int index);

}  // namespace gloam::engine::sdl
