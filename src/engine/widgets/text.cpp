/*
 * Measures and draws plain and rich text through the same code; a style flag set at construction
 * tells them apart. Measuring uses the same text and style that draw() puts into its draw item.
 */
#include "engine/widgets/text.hpp"

#include "engine/json.hpp"
#include "engine/render.hpp"
#include "engine/widgets/widget_support.hpp"

namespace gloam::engine {
namespace {

const char* alignName(TextAlign a) {
    switch (a) {
        case TextAlign::Left:
            return "left";
        case TextAlign::Centre:
            return "centre";
        case TextAlign::Right:
            return "right";
        case TextAlign::Justified:
            return "justified";
    }
    // Reached only by a value outside the enumerators.
    return "left";
}

}  // namespace

TextBase::TextBase(bool rich) {
    style.rich = rich;
}

TextMetrics TextBase::measure(float width) const {
    return TextLayout::engine().measure(text, style, width);
}

float TextBase::renderedHeight() const {
    return measure(gameObject().rect().width()).height;
}

// Measures at the offered width, not the rectangle's own, because a stack asks for the height
// before it has set the child's width.
std::optional<float> TextBase::layoutHeight(float width) const {
    return measure(width).height;
}

void TextBase::describe(Json& out) const {
    out["text"] = text;
    out["font"] = style.font;
    out["size"] = style.size;
    out["color"] = hexColor(color);
    out["align"] = alignName(style.align);
}

void TextBase::draw(DrawList& list, const Rect& clip, bool clipped, float opacity) const {
    const float shown = opacity * crossFade;
    // A cross-fade of 0 hides the text completely, as a toggle does to its graphic while off, and
    // then no item is queued.
    if (shown <= 0 || effectiveColor().a <= 0 || text.empty()) return;
    DrawItem item;
    item.kind = style.rich ? DrawItem::Kind::RichText : DrawItem::Kind::Text;
    item.rect = gameObject().rect().world;
    if (clipped) item.clip = clip;
    item.opacity = shown;
    item.color = effectiveColor();
    item.scale = gameObject().rect().worldScale;
    item.text = text;
    item.style = style;
    // The item points back to this object and widget without owning them, so both must outlive its
    // use.
    item.object = &gameObject();
    item.widget = this;
    list.items.push_back(std::move(item));
}

}  // namespace gloam::engine
