// The draw list: what the shown widgets draw, back to front, limited by the clipping above them.
#include "engine/engine.hpp"

#include "engine/engine_internal.hpp"

namespace gloam::engine {
namespace {

void drawTree(const GameObject& o, DrawList& list, Rect clip, bool clipped, float opacity) {
    if (!o.activeSelf()) return;
    for (const auto& c : o.components())
        opacity *= c->subtreeOpacity();
    if (opacity > 0)
        for (const auto& c : o.components())
            if (c->enabled()) c->draw(list, clip, clipped, opacity);
    if (internal::clipsChildren(o)) {
        clip = clipped ? clip.intersect(o.rect().world) : o.rect().world;
        clipped = true;
    }
    for (const auto* child : o.children())
        drawTree(*child, list, clip, clipped, opacity);
}

}  // namespace

DrawList Engine::buildDrawList(float pixelsPerUnit) {
    DrawList list;
    list.background = scene_->background;
    list.canvas = canvas_;
    drawTree(scene_->root(), list, canvas_.rect(), false, 1.0f);
    drawTree(longLived_->root(), list, canvas_.rect(), false, 1.0f);
    focus_.appendRing(*this, list);
    // Texts keep their laid-out boxes, so that they wrap as they were measured.
    for (auto& item : list.items)
        if (item.kind == DrawItem::Kind::Image) item.rect = snapToPixels(item.rect, pixelsPerUnit);
    return list;
}

void Engine::setRenderer(std::unique_ptr<RenderBackend> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<HeadlessRenderer>();
    forceRedraw_ = true;
}

}  // namespace gloam::engine
