/*
 * Turns a picture widget into an item of the draw list and reports its size and pictures. Drawing,
 * size and description use the override sprite while one is set, otherwise the normal one.
 */
#include "engine/widgets/image.hpp"

#include "engine/json.hpp"
#include "engine/render.hpp"
#include "engine/widgets/widget_support.hpp"

namespace gloam::engine {

void Image::setSprite(std::string_view resourcePath) {
    sprite = Sprite::load(resourcePath);
    markWidgetChanged();
}

Vec2 Image::naturalSize() const {
    const auto s = activeSprite();
    if (!s) return {0, 0};
    return {static_cast<float>(s->width()), static_cast<float>(s->height())};
}

void Image::setNativeSize() {
    const Vec2 n = naturalSize();
    // Without a picture the size is 0 x 0, and the rectangle keeps its present size.
    if (n.x > 0 && n.y > 0) gameObject().rect().setSizeDelta(n);
}

// Lists both sprites, including the one hidden by the override.
void Image::listPictures(std::vector<std::string>& out) const {
    if (sprite) out.push_back(sprite->resourcePath());
    if (overrideSprite) out.push_back(overrideSprite->resourcePath());
}

void Image::describe(Json& out) const {
    const auto s = activeSprite();
    out["sprite"] = s ? Json(s->resourcePath()) : Json();
    out["color"] = hexColor(color);
    out["opacity"] = color.a;
}

void Image::draw(DrawList& list, const Rect& clip, bool clipped, float opacity) const {
    // The colour's own alpha isn't part of this product; it travels in the item's colour. An
    // inherited opacity of 0.5 with a crossFade of 0 gives 0, so nothing is queued.
    const float shown = opacity * crossFade;
    if (shown <= 0 || effectiveColor().a <= 0) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Image;
    item.rect = gameObject().rect().world;
    // The item's clip is left at its default when no clipping applies.
    if (clipped) item.clip = clip;
    item.opacity = shown;
    item.color = effectiveColor();
    item.scale = gameObject().rect().worldScale;
    item.sprite = activeSprite();
    item.preserveAspect = preserveAspect;
    item.sliceBorder = sliceBorder;
    item.object = &gameObject();
    item.widget = this;
    list.items.push_back(std::move(item));
}

}  // namespace gloam::engine
