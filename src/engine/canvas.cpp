/*
 * Turns a screen or display size into a layout canvas, falling back to the reference canvas for
 * unusable numbers.
 */
#include "engine/canvas.hpp"

#include <cmath>

namespace gloam::engine {
namespace {

bool positive(float v) {
    return std::isfinite(v) && v > 0;
}

}  // namespace

Canvas Canvas::screen(float cssWidth, float cssHeight, float pixelRatio) {
    if (!positive(cssWidth) || !positive(cssHeight) || !positive(pixelRatio)) return reference();
    Canvas c;
    c.size = {cssWidth * kUnitsPerCssPx, cssHeight * kUnitsPerCssPx};
    c.pixelRatio = pixelRatio;
    return c;
}

Canvas Canvas::display(Vec2 pixels, float dpi) {
    // At 192 dpi the ratio is 2, so 824 device pixels become 412 CSS px, or 1080 units.
    const float ratio = (positive(dpi) ? dpi : kDefaultDpi) / kDefaultDpi;
    return screen(pixels.x / ratio, pixels.y / ratio, ratio);
}

}  // namespace gloam::engine
