#pragma once

#include <optional>
#include <string>

#include "engine/game_object.hpp"
#include "engine/text_layout.hpp"
#include "engine/widgets/graphic.hpp"

namespace gloam::engine {

// Common to plain and rich text.
class TextBase : public Graphic {
  public:
    std::string text;
    TextStyle style;

    void setText(std::string t) { text = std::move(t); }
    // Laid out at the rectangle's width by the installed text engine.
    TextMetrics measure(float width) const;
    float renderedHeight() const;
    std::optional<float> layoutHeight(float width) const override;
    void describe(Json& out) const override;
    void draw(DrawList& list, const Rect& clip, bool clipped, float opacity) const override;

  protected:
    explicit TextBase(bool rich);
    bool isRich() const { return style.rich; }
};

class Text : public CloneableComponent<Text, TextBase> {
  public:
    Text() : CloneableComponent(false) {}
    explicit Text(std::string t) : Text() { text = std::move(t); }
    std::string_view typeName() const override { return "Text"; }
};

// Text with angle-bracket markup, kept exactly as given; the renderer interprets it.
class RichText : public CloneableComponent<RichText, TextBase> {
  public:
    RichText() : CloneableComponent(true) {}
    explicit RichText(std::string t) : RichText() { text = std::move(t); }
    std::string_view typeName() const override { return "RichText"; }
};

}  // namespace gloam::engine
