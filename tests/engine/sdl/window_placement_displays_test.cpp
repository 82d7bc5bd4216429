// Where a stored window comes back among several displays: the display under its centre is its
// home, it is kept whole on that display (not on the primary one), and a window whose display is
// gone opens fitted on the primary display, in full screen when it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/window_placement.hpp"

namespace gloam::engine::sdl {
namespace {

// Gives failure messages the size, then the position, as in "374x666+496+37"; a negative x reads
// "+-1500", and full screen adds " full".
std::string describe(const WindowPlacement& p) {
    return std::to_string(p.rect.width) + "x" + std::to_string(p.rect.height) + "+" +
           std::to_string(p.rect.x) + "+" + std::to_string(p.rect.y) +
           (p.fullscreen ? " full" : "");
}

// A laptop's panel with monitors around it, as a desktop lays them out (y down).
const ScreenRect kLaptop{0, 0, 1366, 740};
// Starts at x 1366, where the laptop's panel ends, so column 1365 is the laptop's last and 1366 is
// this monitor's first. The centre cases below turn on that border.
const ScreenRect kRight{1366, 0, 1920, 1040};
const ScreenRect kLeft{-1920, 0, 1920, 1080};
const ScreenRect kAbove{0, -1080, 1920, 1080};
// Has the same origin as kRight but is only 700 high, lower than the laptop's 740, so shrinking to
// the wrong display would show in the height.
const ScreenRect kSmallRight{1366, 0, 1024, 700};
// What fits each display when the window is new there.
const ScreenRect kFittedLaptop{496, 37, 374, 666};
// Nine tenths of the display's height, 9:16 and centred. Here 1040 gives 936 high and 526 wide, at
// x 1366 + (1920 - 526) / 2 = 2063 and y (1040 - 936) / 2 = 52.
const ScreenRect kFittedRight{2063, 52, 526, 936};

// The centre picks the display, then the window is moved or shrunk to fit it. At x 1200 and 500
// wide the centre is 1450, on the right monitor, so x becomes 1366; at x 1000 it is 1250, on the
// laptop, so x becomes 1366 - 500 = 866.
TEST(WindowPlacementDisplays, TheDisplayUnderTheWindowsCentreKeepsIt) {
    const struct {
        const char* what;
        std::vector<ScreenRect> displays;
        WindowPlacement stored;
        WindowPlacement expected;
    } cases[] = {
        {"on a monitor left of the primary, at negative x",
         {kLaptop, kLeft},
         {{-1500, 100, 500, 900}, false},
         {{-1500, 100, 500, 900}, false}},
        {"on a monitor above the primary, at negative y",
         {kLaptop, kAbove},
         {{100, -1000, 500, 900}, false},
         {{100, -1000, 500, 900}, false}},
        {"astride two displays, its centre on the right one: moved whole onto it",
         {kLaptop, kRight},
         {{1200, 100, 500, 900}, false},
         {{1366, 100, 500, 900}, false}},
        {"astride two displays, its centre on the laptop: moved whole onto the laptop",
         {kLaptop, kRight},
         {{1000, 50, 500, 600}, false},
         {{866, 50, 500, 600}, false}},
        {"its centre on the first column of the right display belongs to it",
         {kLaptop, kRight},
         {{1116, 100, 500, 600}, false},
         {{1366, 100, 500, 600}, false}},
        {"its centre on the last column of the laptop belongs to the laptop",
         {kLaptop, kRight},
         {{1115, 100, 500, 600}, false},
         {{866, 100, 500, 600}, false}},
        {"taller than the primary but not than its own monitor: kept",
         {kLaptop, kRight},
         {{1500, 20, 540, 1000}, false},
         {{1500, 20, 540, 1000}, false}},
        {"its own monitor became smaller: shrunk to that monitor, not to the primary",
         {kLaptop, kSmallRight},
         {{1400, 0, 600, 1000}, false},
         {{1400, 0, 600, 700}, false}},
        {"full screen on a monitor that is still there stays full screen there",
         {kLaptop, kRight},
         {{2000, 30, 600, 1000}, true},
         {{2000, 30, 600, 1000}, true}},
    };
    for (const auto& c : cases) {
        const auto p = choosePlacement(c.displays, c.stored);
        EXPECT_EQ(p, c.expected) << c.what << ": " << describe(p);
    }
}

// No display holds these centres, so the stored size and position are dropped for the fitted ones
// and only the full-screen flag survives. Touching a display is not enough: the window at 300, 600
// overlaps the laptop's lowest 140 rows, but its centre at 500, 900 lies below the panel.
TEST(WindowPlacementDisplays, AWindowWhoseDisplayIsGoneOpensFittedOnThePrimaryOne) {
    const struct {
        const char* what;
        // Order matters here: the first entry counts as the primary display, even when another one
        // lies at the origin.
        std::vector<ScreenRect> displays;
        WindowPlacement stored;
        WindowPlacement expected;
    } cases[] = {
        {"its monitor unplugged",
         {kLaptop},
         {{3500, 40, 600, 1000}, false},
         {kFittedLaptop, false}},
        {"full screen on a monitor unplugged: full screen on the primary display",
         {kLaptop},
         {{3500, 40, 600, 1000}, true},
         {kFittedLaptop, true}},
        {"full screen on a left monitor unplugged",
         {kLaptop, kRight},
         {{-1500, 100, 500, 900}, true},
         {kFittedLaptop, true}},
        {"the primary display is the first one, wherever it lies",
         {kRight, kLaptop},
         {{-1500, 100, 500, 900}, true},
         {kFittedRight, true}},
        {"its centre in the gap below the laptop and left of the monitor",
         {kLaptop, kRight},
         {{300, 600, 400, 600}, false},
         {kFittedLaptop, false}},
    };
    for (const auto& c : cases) {
        const auto p = choosePlacement(c.displays, c.stored);
        EXPECT_EQ(p, c.expected) << c.what << ": " << describe(p);
    }
}

}  // namespace
}  // namespace gloam::engine::sdl
