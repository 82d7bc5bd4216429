// The canvas the screens lay out on, in layout units (x right, y up, origin bottom-left).
//
// Two kinds:
//  - the reference canvas: 1080 x 1920 units whatever the target, scaled to fit it and
//    centred with the background around it (the game's screens are laid out for it);
//  - a canvas that follows the screen: the whole target, its size in units tied to the
//    reader's physical size, kUnitsPerCssPx units to one CSS px (so a phone 412 CSS px wide
//    is 1080 units wide, as the reference canvas is). On the desktop a CSS px is 1/96 inch,
//    from the display's DPI (kDefaultDpi when it is not known).
#pragma once

#include "engine/geometry.hpp"

namespace gloam::engine {

inline constexpr float kUnitsPerCssPx = kCanvasWidth / 412.0f;  // about 2.62
inline constexpr float kDefaultDpi = 96.0f;

struct Canvas {
    Vec2 size{kCanvasWidth, kCanvasHeight};  // layout units
    float unitsPerPx = kUnitsPerCssPx;       // layout units per CSS px
    // Device pixels per CSS px of the screen followed; 0 for the reference canvas.
    float pixelRatio = 0;

    static constexpr Canvas reference() { return {}; }
    // A screen of that many CSS px at that device pixel ratio; a size or ratio that is not a
    // positive number gives the reference canvas.
    static Canvas screen(float cssWidth, float cssHeight, float pixelRatio);
    // A target of that many device pixels on a display of `dpi` pixels per inch (kDefaultDpi
    // when not a positive number).
    static Canvas display(Vec2 pixels, float dpi);

    bool followsScreen() const { return pixelRatio > 0; }
    constexpr Rect rect() const { return {0, 0, size.x, size.y}; }
    // Device pixels per layout unit of the screen followed (1 for the reference canvas, whose
    // screenshots are 1080 x 1920).
    float pixelsPerUnit() const { return followsScreen() ? pixelRatio / unitsPerPx : 1.0f; }

    friend constexpr bool operator==(const Canvas&, const Canvas&) = default;
};

}  // namespace gloam::engine
