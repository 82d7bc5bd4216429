// The keyboard focus: one control of the screen at a time that keys move and use.
//
// The focus moves over the controls a finger could tap now (shown, interactable, not covered;
// a control scrolled out of its view counts and is scrolled back in when focused) in reading
// order, top to bottom and then left to right. Tab, Right and Down move it on, Shift+Tab, Left
// and Up back; Enter and Space use the focused control as a tap on its centre would, through
// hit-testing, so a covered control does not take it. A control may name a key of its own
// (`Selectable::shortcut`), which uses it at once, and may ask to take the focus first
// (`Selectable::initialFocus`: the cancel button of a dialog).
//
// The ring around the focused control is drawn once a key is used and hidden at the next
// pointer or touch press. While it is hidden Up and Down keep scrolling the list under the
// pointer, as they always have. When the focused control goes (a new section's links replace
// the old ones) the focus moves on without scrolling, so the new text is read from its top.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/geometry.hpp"
#include "engine/input.hpp"

namespace gloam::engine {

class Engine;
class Selectable;
struct DrawList;

class KeyboardFocus {
  public:
    // What the engine does for a key the focus took.
    struct Outcome {
        enum class Kind { None, Tap, Scroll } kind = Kind::None;
        Vec2 at;             // Tap: where the tap goes; Scroll: the point whose list scrolls
        float amount = 0;    // Scroll: units towards the content's end
        bool taken = false;  // false: no control wanted the key (the key listeners get it)
    };

    // Colour of the ring: the accent bruise lightened to stay visible on raised surfaces.
    static constexpr Color kRingColor = Color::rgb(0x9A82B4);
    static constexpr float kRingGap = 6;    // units between the control and the ring
    static constexpr float kRingWidth = 4;  // the ring picture's stroke
    static constexpr const char* kRingSprite = "Sprites/UI/focus_ring";
    static constexpr float kRingCorner = 24;  // picture pixels kept at the corners

    Outcome key(Engine& engine, const KeyPress& press, Vec2 pointer);
    // A press of the pointer or a touch: the ring hides until the next key.
    void pointerUsed() { ringShown_ = false; }
    // Keeps the focus on a control that can still be tapped: when the focused one went (a
    // screen change, a dialog covering it), the focus moves to the first control that asks
    // for it, else the first in reading order, else nowhere. Runs after each frame's layout.
    void keepValid(Engine& engine);
    void appendRing(const Engine& engine, DrawList& list) const;

    GameObject* focused() const { return focused_.get(); }
    bool ringShown() const { return ringShown_ && focused_.get(); }
    // Called with the newly focused control whenever a key moves the focus (or first shows
    // where it moved on its own).
    std::function<void(GameObject&)> onFocusMoved;

    // The controls the focus can take now, in reading order.
    static std::vector<Selectable*> candidates(Engine& engine);

  private:
    // Scrolls the control into view when `reveal`.
    void moveTo(Engine& engine, Selectable& control, bool reveal = true);
    Selectable* current(const std::vector<Selectable*>& all) const;
    static Selectable* firstWanted(const std::vector<Selectable*>& all);

    ObjectRef focused_;
    bool ringShown_ = false;
    // The focus moved on its own (its control went) and onFocusMoved has not named it yet.
    bool unannounced_ = false;
};

}  // namespace gloam::engine
