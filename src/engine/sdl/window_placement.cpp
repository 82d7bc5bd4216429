/*
 * Turns display areas and a stored window into the rectangle to open, and moves that rectangle to
 * and from the preferences store. A loaded placement is only checked for plausible numbers;
 * choosePlacement then fits it to the displays present, falling back to fittedPlacement on the
 * first one. The functions keep no state between calls, and the rectangle is expected to be in
 * framePlace's form.
 */
#include "engine/sdl/window_placement.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/geometry.hpp"
#include "engine/preferences.hpp"

namespace gloam::engine::sdl {
namespace {

// Loading and saving share these keys; renaming one makes placements stored earlier load as
// missing.
const std::string kWidth = "windowWidth";
const std::string kHeight = "windowHeight";
const std::string kX = "windowX";
const std::string kY = "windowY";
const std::string kFullscreen = "windowFullscreen";

// Larger than any display: a stored value past it is damage, not a window.
constexpr int kLargestCoordinate = 1 << 16;

}  // namespace

ScreenRect framePlace(const ScreenRect& content, const FrameBorders& borders) {
    // Content at (100, 130) with a left border of 5 and a top border of 30 gives (95, 100); the
    // size stays the content's.
    return {content.x - borders.left, content.y - borders.top, content.width, content.height};
}

WindowPlacement fittedPlacement(const ScreenRect& usable) {
    const float aspect = kCanvasWidth / kCanvasHeight;
    float height = static_cast<float>(usable.height) * kDisplayShare;
    float width = height * aspect;
    // Height leads unless the width it implies is too large. A usable area of 1920x1080 gives 972
    // high and 546.75 wide, floored to 546, placed at (687, 54).
    if (width > static_cast<float>(usable.width) * kDisplayShare) {
        width = static_cast<float>(usable.width) * kDisplayShare;
        height = width / aspect;
    }
    WindowPlacement p;
    p.rect.width = std::max(kMinimumWindowWidth, static_cast<int>(std::floor(width)));
    p.rect.height = std::max(kMinimumWindowHeight, static_cast<int>(std::floor(height)));
    // Centred; a display smaller than the smallest window shows at least its top-left part.
    p.rect.x = usable.x + std::max(0, (usable.width - p.rect.width) / 2);
    p.rect.y = usable.y + std::max(0, (usable.height - p.rect.height) / 2);
    return p;
}

WindowPlacement choosePlacement(const std::vector<ScreenRect>& displays,
                                const std::optional<WindowPlacement>& stored) {
    if (displays.empty()) {
        // Nothing is known of the displays: the stored size, or half the canvas.
        WindowPlacement p{
            {0, 0, static_cast<int>(kCanvasWidth) / 2, static_cast<int>(kCanvasHeight) / 2}, false};
        // With no display to compare against, the stored rectangle is returned unclamped.
        if (stored) p = *stored;
        return p;
    }
    const ScreenRect& primary = displays.front();
    if (!stored) return fittedPlacement(primary);
    const ScreenRect& r = stored->rect;
    const auto home = std::find_if(displays.begin(), displays.end(), [&](const ScreenRect& d) {
        return d.contains(r.x + r.width / 2, r.y + r.height / 2);
    });
    if (home == displays.end()) {
        auto p = fittedPlacement(primary);
        // Only the rectangle is replaced; the stored full-screen choice survives the loss of its
        // display.
        p.fullscreen = stored->fullscreen;
        return p;
    }
    WindowPlacement p = *stored;
    // The inner max keeps the upper bound from falling below the minimum on a tiny display, which
    // std::clamp does not allow.
    p.rect.width =
        std::clamp(r.width, kMinimumWindowWidth, std::max(kMinimumWindowWidth, home->width));
    p.rect.height =
        std::clamp(r.height, kMinimumWindowHeight, std::max(kMinimumWindowHeight, home->height));
    // Keep the whole window on its display.
    p.rect.x = std::clamp(r.x, home->x, std::max(home->x, home->x + home->width - p.rect.width));
    // Uses the size already clamped above, so the position must come after it. The outer max pins
    // an oversized window to the display's top edge.
    p.rect.y = std::clamp(r.y, home->y, std::max(home->y, home->y + home->height - p.rect.height));
    return p;
}

std::optional<WindowPlacement> loadPlacement(PreferencesStore& store) {
    const auto w = store.getInt(kWidth);
    const auto h = store.getInt(kHeight);
    const auto x = store.getInt(kX);
    const auto y = store.getInt(kY);
    // The full-screen key is not required; without it the window loads as not full screen.
    if (!w || !h || !x || !y) return std::nullopt;
    auto sane = [](std::int32_t v, std::int32_t low) {
        return v >= low && v <= kLargestCoordinate;
    };
    // Positions may be negative, as on a display left of the primary one. The bounds also keep
    // choosePlacement's centre sums from overflowing.
    if (!sane(*w, 1) || !sane(*h, 1) || !sane(*x, -kLargestCoordinate) ||
        !sane(*y, -kLargestCoordinate))
        return std::nullopt;
    WindowPlacement p;
    p.rect = {*x, *y, *w, *h};
    p.fullscreen = store.getInt(kFullscreen).value_or(0) != 0;
    return p;
}

void savePlacement(PreferencesStore& store, const WindowPlacement& placement) {
    store.setInt(kWidth, placement.rect.width);
    store.setInt(kHeight, placement.rect.height);
    store.setInt(kX, placement.rect.x);
    store.setInt(kY, placement.rect.y);
    store.setInt(kFullscreen, placement.fullscreen ? 1 : 0);
}

}  // namespace gloam::engine::sdl
