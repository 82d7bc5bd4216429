// Where the window opens: the size, place and full-screen state it had when it last closed,
// kept in the preferences store, or else the largest portrait window of the canvas' shape
// that the display leaves room for.
#pragma once

#include <optional>
#include <vector>

namespace gloam::engine {
class PreferencesStore;
}

namespace gloam::engine::sdl {

// A rectangle of the desktop in window points, y down.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct WindowPlacement {
    // Out of full screen: the top-left corner of the window's frame (see framePlace) and the
    // size of its content.
    ScreenRect rect;
    bool fullscreen = false;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The window manager's frame around the content, in points (all 0 without one).
struct FrameBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The rectangle kept for a window whose content is at `content` inside `borders`: its frame's
// top-left corner and the content's size. A window manager puts a new window's frame where the
// window asks to open, while the window reports the place of its content, so keeping the
// content's place would move the window by the frame at every start.
ScreenRect framePlace(const ScreenRect& content, const FrameBorders& borders);

// A window smaller than this cannot show the canvas' text readably.
inline constexpr int kMinimumWindowWidth = 270;
inline constexpr int kMinimumWindowHeight = 480;
// A new window takes this share of the display's usable height (or width, on a display
// wider in portrait than it is tall).
inline constexpr float kDisplayShare = 0.9f;

// The largest window of the canvas' 9:16 shape in kDisplayShare of a display's usable area,
// centred on it.
WindowPlacement fittedPlacement(const ScreenRect& usable);

// Where the window opens, given the usable areas of the displays (the first is the primary
// one) and what was stored (with no display known, the stored size or half the canvas). A stored
// window keeps its size and place when its centre is still on a display, shrunk to that display's
// usable area if it has become smaller; one whose display is gone opens fitted on the primary
// display.
WindowPlacement choosePlacement(const std::vector<ScreenRect>& displays,
                                const std::optional<WindowPlacement>& stored);

// The placement stored by savePlacement; none when any part is missing or cannot be a window.
std::optional<WindowPlacement> loadPlacement(PreferencesStore& store);
void savePlacement(PreferencesStore& store, const WindowPlacement& placement);

}  // namespace gloam::engine::sdl
