// What a widget hears of the input: the moments of a press of the pointer, scrolls and keys.
// The engine routes each to the widgets under the pointer (see Component's input hooks).
#pragma once

#include <string>

#include "engine/geometry.hpp"

namespace gloam::engine {

class GameObject;

// A key by its name: "tab", "enter", "space", "up", "down", "left", "right", a digit "0" to
// "9" or a lower-case letter "a" to "z".
struct KeyPress {
    std::string name;
    bool shift = false;
};

// One moment of a press of the primary pointer (the mouse or the first finger).
struct PointerEvent {
    enum class Phase {
        Press,    // the pointer went down over the widget's object or inside it
        Move,     // the held pointer moved
        Release,  // the pointer came up
        Cancel,   // the press ended without a release for this widget (another captured it,
                  // the screen changed)
    };
    Phase phase = Phase::Press;
    Vec2 at;          // layout units on the canvas (y up)
    Vec2 pressAt;     // where the press went down
    double time = 0;  // seconds on the clock of the input's source (only differences count)
    // The topmost object that takes hit-testing at `at` (Press and Release), or null.
    const GameObject* hit = nullptr;
};

// A widget's answer to a moment of a press.
enum class PointerReply {
    Ignore,   // not for this widget
    Follow,   // wants the moves and the release; the press still counts as one on the surface
    Take,     // the press is this widget's (a control): no surface tap; parents still follow
    Capture,  // this widget alone hears the rest of the press; the others hear Cancel
};

// A scroll of the list under the pointer (the wheel, Up and Down) or of the page.
struct ScrollRequest {
    float units = 0;  // layout units towards the content's end
    float pages = 0;  // viewport heights towards the content's end
};

}  // namespace gloam::engine
