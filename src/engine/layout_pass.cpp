// The layout pass: rectangles from their anchors, then the widgets place their children and parts.
#include "engine/engine.hpp"

#include "engine/engine_internal.hpp"

namespace gloam::engine {
namespace {

// Resolves the object's edges in the parent's unscaled units, then its world rectangle, then its
// children, which need both. With a parent 1000 wide, anchors 0.5 and offsets -100 and 100, the
// edges are 400 and 600.
void computeRects(GameObject& o, const RectTransform& parent) {
    auto& r = o.rect();
    const Vec2 p = parent.local.size();
    Vec2 lo = r.anchorMin * p + r.offsetMin;
    Vec2 hi = r.anchorMax * p + r.offsetMax;
    // A size beyond the limit gives up the excess on either side of the pivot.
    if (r.maxSize.x > 0 && hi.x - lo.x > r.maxSize.x) {
        // A width of 200 with a limit of 150 and pivot 0.25 moves the left edge in 12.5 and the
        // right 37.5; the pivot point stays 50 from the old left edge.
        const float extra = hi.x - lo.x - r.maxSize.x;
        lo.x += extra * r.pivot.x;
        hi.x -= extra * (1 - r.pivot.x);
    }
    if (r.maxSize.y > 0 && hi.y - lo.y > r.maxSize.y) {
        const float extra = hi.y - lo.y - r.maxSize.y;
        lo.y += extra * r.pivot.y;
        hi.y -= extra * (1 - r.pivot.y);
    }
    const Vec2 size = hi - lo;
    const Vec2 pivotLocal = lo + size * r.pivot;
    // The pivot's place uses the parent's scale alone; the object's own scale is applied around it
    // below, so scaling leaves the pivot fixed.
    const Vec2 worldPivot = parent.world.min() + pivotLocal * parent.worldScale;
    r.worldScale = parent.worldScale * r.scale;
    const Vec2 worldMin = worldPivot - (size * r.pivot) * r.worldScale;
    r.local = {0, 0, size.x, size.y};
    const Vec2 worldSize = size * r.worldScale;
    r.world = {worldMin.x, worldMin.y, worldSize.x, worldSize.y};
    for (auto* child : o.children())
        computeRects(*child, r);
}

// The root's own anchors, offsets and scale are not consulted: it fills the canvas at scale 1.
void computeRoot(GameObject& root, const Rect& canvas) {
    auto& r = root.rect();
    r.local = {0, 0, canvas.width, canvas.height};
    r.world = canvas;
    r.worldScale = {1, 1};
    for (auto* child : root.children())
        computeRects(*child, r);
}

}  // namespace

void Engine::setCanvas(const Canvas& canvas) {
    if (canvas == canvas_) return;
    canvas_ = canvas;
    markChanged();
    forceRedraw_ = true;
}

void Engine::forceLayout() {
    for (auto* root : {&scene_->root(), &longLived_->root()}) {
        computeRoot(*root, canvas_.rect());
        // Twice: a stack inside a stack sees its children's heights the second time.
        std::vector<Component*> childrenFirst;
        internal::collectShown(*root, childrenFirst, true);
        for (int pass = 0; pass < 2; ++pass) {
            bool placed = false;
            for (auto* c : childrenFirst)
                if (c->enabled() && c->layoutChildren()) placed = true;
            if (!placed) break;
            // Rectangles are derived values, so they are computed again after widgets have placed
            // children, before the next pass or placeParts reads them.
            computeRoot(*root, canvas_.rect());
        }
        std::vector<Component*> parentsFirst;
        internal::collectShown(*root, parentsFirst, false);
        for (auto* c : parentsFirst)
            c->placeParts();
        computeRoot(*root, canvas_.rect());
    }
}

}  // namespace gloam::engine
