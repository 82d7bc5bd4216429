// The headless automation driver: one command a line, against a running engine.
//
//   frames N        step N frames (at most an hour of game time)
//   wait S          step frames until S seconds of game time passed (at most an hour)
//   tap PATH        press and release on the centre of the shown object at PATH; fails when
//                   the press would not reach it (outside its view, covered by another)
//   tapxy X Y       press and release at a point (layout units, origin bottom-left, y up)
//   press X Y       the pointer goes down at a point and one frame passes
//   move X Y        the held pointer moves to a point and one frame passes
//   release         the held pointer comes up where it is and one frame passes
//   reveal PATH     scroll the object's scroll view so the object sits in its middle
//   key NAME        a key goes down in the next frame (back, tab, shift+tab, enter, space,
//                   the arrows, a digit or a letter)
//   dump [FILE]     the canvas and the object tree as JSON (standard output without FILE)
//   screenshot FILE the current frame as PNG
//   scene NAME      load a screen directly
// PATH: a name, names joined by "/" from the screen's top, or "tag:TAG"; "#K" after any of
// them picks the K-th shown match in hierarchy order, counting from 1. Lines starting with
// "#" and blank lines are skipped.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "engine/json.hpp"

namespace gloam::engine {

class Automation {
  public:
    Automation(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

    // Runs one line; false with the reason when the command fails.
    bool run(std::string_view line, std::string& error);
    // Runs every line; 0 at the end (or when the game quits), 1 after printing the failed
    // line's number and reason to errors.
    int runScript(std::istream& in, const std::string& scriptName, std::ostream& errors);

    // The shown object at PATH (with an optional "#K"); null with the reason when none.
    GameObject* resolve(std::string_view path, std::string& error);
    void tapAt(Vec2 at);

    // The current screen and every object with its widgets.
    static Json dump(Engine& engine);
    static Json describe(const GameObject& object);

  private:
    // Whether a press on the object's centre reaches it (or the control it belongs to); false
    // with what takes the press instead.
    bool reaches(const GameObject& target, std::string_view path, std::string& error);
    // press, move and release: a gesture scripted frame by frame.
    bool pointer(const std::vector<std::string>& words, std::string& error);

    Engine& engine_;
    std::ostream& out_;
    bool held_ = false;  // a `press` waits for its `release`
    Vec2 pointer_;
};

}  // namespace gloam::engine
