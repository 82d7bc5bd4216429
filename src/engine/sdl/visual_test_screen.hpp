// "VisualTest": one screen with every feature of the text and the widgets, to look at in the
// window and to check in a headless screenshot.
//
// Objects: "Title" (display face), "Features" (rich text: bold, italic, both, underline,
// strike, colours, sizes, a centred italic block between two separators, right alignment,
// Cyrillic and French, an unknown tag, an unclosed bold), "FrenchLabel" (Kelly Slab),
// "Picture" (a picture kept in proportion), "EnabledButton" and "DisabledButton" (the two
// looks), "Toggle" (on, with its "Checkmark") and "Slider" (0..10 at 6, with "Fill" and
// "Handle").
#pragma once

#include <string_view>

#include "engine/scene.hpp"

namespace gloam::engine::sdl {

// The rich text of "Features".
extern const std::string_view kVisualTestFeatures;

void registerVisualTestScreen(ScreenRegistry& screens);

}  // namespace gloam::engine::sdl
