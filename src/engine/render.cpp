/*
 * Moves rectangles onto whole device pixels by scaling their edges up, snapping each axis on its
 * own and scaling back, and gives the headless renderer's refusal of screenshots.
 */
#include "engine/render.hpp"

#include <algorithm>
#include <cmath>

namespace gloam::engine {

void snapSpan(float& lo, float& hi) {
    const float extent = hi - lo;
    // Written as a negation so that not-a-number is left alone too, like an empty or reversed
    // span.
    if (!(extent > 0)) return;
    if (extent < kThinSpan) {
        const float width = std::max(1.0f, std::round(extent));
        // From 10.2 to 11.8 the width 1.6 rounds to 2 and the span becomes 10 to 12.
        lo = std::round((lo + hi) / 2 - width / 2);
        hi = lo + width;
        return;
    }
    lo = std::round(lo);
    hi = std::round(hi);
}

Rect snapToPixels(const Rect& r, float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0)) return r;
    float x0 = r.left() * pixelsPerUnit;
    float x1 = r.right() * pixelsPerUnit;
    float y0 = r.bottom() * pixelsPerUnit;
    float y1 = r.top() * pixelsPerUnit;
    snapSpan(x0, x1);
    snapSpan(y0, y1);
    return Rect::fromMinMax({x0 / pixelsPerUnit, y0 / pixelsPerUnit},
                            {x1 / pixelsPerUnit, y1 / pixelsPerUnit});
}

bool HeadlessRenderer::screenshot(const DrawList&, const std::filesystem::path& file,
                                  std::string& error) {
    error =
        "nothing is drawn without a drawing backend, so there is no picture for " + file.string();
    return false;
}

}  // namespace gloam::engine
