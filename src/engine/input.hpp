// Input of one frame: the primary pointer (mouse and touch alike), the back key (Escape and
// the Android back key), scrolling, and the keys that move and use the keyboard focus.
// Backends and the automation driver queue events; the engine handles them at the start of the
// next frame.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/input_events.hpp"

namespace gloam::engine {

class Input {
  public:
    // Positions in layout units on the canvas (y up). `seconds` is when the event happened on
    // the source's own clock (a window's event stamps), so that a fling measures the finger
    // and not the frames; negative: the game time of the frame that handles it.
    void pointerDown(Vec2 at, double seconds = -1) {
        queue_.push_back({Kind::Down, at, 0, {}, seconds});
    }
    void pointerMove(Vec2 at, double seconds = -1) {
        queue_.push_back({Kind::Move, at, 0, {}, seconds});
    }
    void pointerUp(Vec2 at, double seconds = -1) {
        queue_.push_back({Kind::Up, at, 0, {}, seconds});
    }
    void backKey() { queue_.push_back({Kind::Back, {}, 0}); }
    // Scrolls the scroll view under the point; positive units move towards the content's end.
    void wheel(Vec2 at, float units) { queue_.push_back({Kind::Wheel, at, units}); }
    // Page Down (positive) and Page Up (negative) on the first shown scroll view.
    void pageKey(int pages) { queue_.push_back({Kind::Page, {}, static_cast<float>(pages)}); }
    // A key for the keyboard focus, its shortcuts and the key listeners (see KeyboardFocus).
    void key(KeyPress press) { queue_.push_back({Kind::Key, {}, 0, std::move(press)}); }

    // During a frame.
    bool backPressed() const { return back_; }
    bool pointerPressedThisFrame() const { return pressedThisFrame_; }
    bool pointerHeld() const { return held_; }
    Vec2 pointerPosition() const { return position_; }
    bool hasQueuedEvents() const { return !queue_.empty(); }

    // On the running engine.
    static bool backKeyDown();
    static bool primaryPressedThisFrame();

  private:
    friend class Engine;
    enum class Kind { Down, Move, Up, Back, Wheel, Page, Key };
    struct Event {
        Kind kind;
        Vec2 at;
        float amount;
        KeyPress key = {};
        double time = -1;
    };
    std::vector<Event> queue_;
    bool back_ = false;
    bool pressedThisFrame_ = false;
    bool held_ = false;
    Vec2 position_;
};

}  // namespace gloam::engine
