/*
 * Rounds rectangles to device pixels and answers screenshot requests of the headless renderer with
 * a reason.
 */
#include "engine/render.hpp"

#include <cmath>

namespace gloam::engine {

Rect snapToPixels(const Rect& r, float pixelsPerUnit) {
    // Written negated so that NaN, as well as zero and negatives, returns the rectangle unchanged.
    if (!(pixelsPerUnit > 0)) return r;
    const auto snap = [pixelsPerUnit](float v) {
        // At 2 pixels per unit, 10.3 becomes 20.6, then 21, then 10.5.
        return std::round(v * pixelsPerUnit) / pixelsPerUnit;
    };
    return Rect::fromMinMax({snap(r.left()), snap(r.bottom())}, {snap(r.right()), snap(r.top())});
}

bool HeadlessRenderer::screenshot(const DrawList&, const std::filesystem::path& file,
                                  std::string& error) {
    error =
        "nothing is drawn without a drawing backend, so there is no picture for " + file.string();
    return false;
}

}  // namespace gloam::engine
