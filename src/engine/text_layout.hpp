// Measuring text for the layout. The window backend installs a real engine (fonts, shaping,
// markup); until then a simple estimate serves headless runs and tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/geometry.hpp"

namespace gloam::engine {

enum class TextAlign { Left, Centre, Right, Justified };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    std::string font;  // resource path of the font ("" = the default face)
    float size = 36;   // layout units
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    float lineSpacing = 1.0f;  // multiplies the face's line height
    bool bold = false;
    bool italic = false;
    bool wrap = true;
    bool rich = false;  // angle-bracket tags are interpreted

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextMetrics {
    float width = 0;   // of the widest line
    float height = 0;  // of all lines
    int lines = 0;
};

class TextLayoutEngine {
  public:
    virtual ~TextLayoutEngine() = default;
    // Lays the text out at most maxWidth wide (when the style wraps) and gives its size.
    virtual TextMetrics measure(std::string_view text, const TextStyle& style, float maxWidth) = 0;
};

// Every character is 0.5 em wide, a line is 1.25 em high times the line spacing, words wrap at
// spaces; in rich text tags take no room and "<br>" breaks the line.
class EstimatingTextLayout final : public TextLayoutEngine {
  public:
    TextMetrics measure(std::string_view text, const TextStyle& style, float maxWidth) override;
    static constexpr float kCharacterWidth = 0.5f;  // of the size
    static constexpr float kLineHeight = 1.25f;     // of the size
};

class TextLayout {
  public:
    // The installed engine; the estimating one until another is installed.
    static TextLayoutEngine& engine();
    // Installs an engine (null puts the estimate back) and gives back the one it replaces.
    static std::unique_ptr<TextLayoutEngine> install(std::unique_ptr<TextLayoutEngine> engine);
};

}  // namespace gloam::engine
