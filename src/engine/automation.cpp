/*
 * Drives the engine from text commands, one to a line. runScript hands each line to run, which
 * sends input, steps frames so that the game reacts, or writes a dump or screenshot. Commands that
 * name an object find it through resolve, and tap also asks reaches whether the press would land
 * there. The held flag and the pointer position last from line to line, so press, move and release
 * make up one drag. A failing command returns false with its reason in error, and runScript stops
 * at the first one.
 */
#include "engine/automation.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/log.hpp"
#include "engine/numbers.hpp"
#include "engine/platform.hpp"
#include "engine/stop_signals.hpp"
#include "engine/widgets.hpp"

namespace gloam::engine {
namespace {

// "tab", "shift+tab", "enter", "space", the arrows, a digit or a lower-case letter.
std::optional<KeyPress> keyPressNamed(std::string name) {
    // The prefix is accepted before any known name, so "shift+a" gives "a" with shift set.
    // "shift+" alone leaves an empty name, which is refused, as are capitals.
    bool shift = false;
    if (name.starts_with("shift+")) {
        shift = true;
        name.erase(0, 6);
    }
    static const char* const kNamed[] = {"tab", "enter", "space", "up", "down", "left", "right"};
    for (const char* known : kNamed)
        if (name == known) return KeyPress{name, shift};
    if (name.size() == 1 &&
        ((name[0] >= '0' && name[0] <= '9') || (name[0] >= 'a' && name[0] <= 'z')))
        return KeyPress{name, shift};
    return std::nullopt;
}

// Splitting on white space also drops a trailing carriage return, so scripts with Windows line
// ends work.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// The whole string must be used up: "12x", "+5" and an empty string fail, and so does a number too
// large for long long.
bool parseInt(const std::string& s, long long& v) {
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && ptr == s.data() + s.size();
}

bool parseFloat(const std::string& s, float& v) {
    const auto [ptr, ec] = fromChars(s.data(), s.data() + s.size(), v);
    // The finite check matters to callers that test ranges: NaN compares false with both limits
    // and would pass as a valid wait.
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(v);
}

// The rest of the line after the command word (keeps spaces inside names and paths).
std::string rest(std::string_view line, const std::string& command) {
    // The command is the line's first word, so the first occurrence found is the command itself.
    // "tap  Menu/New Game " gives "Menu/New Game".
    auto pos = line.find(command);
    std::string_view r = line.substr(pos + command.size());
    while (!r.empty() && (r.front() == ' ' || r.front() == '\t'))
        r.remove_prefix(1);
    while (!r.empty() && (r.back() == ' ' || r.back() == '\t' || r.back() == '\r'))
        r.remove_suffix(1);
    return std::string(r);
}

// The longest run one command may ask for: an hour of game time at 60 frames a second.
constexpr long long kMaxFrames = 60LL * 60 * 60;
constexpr float kMaxSeconds = 60.0f * 60.0f;

// Names joined by "/" from the top of the screen: a path the driver itself resolves.
std::string pathOf(const GameObject& object) {
    std::string path = object.name();
    // Climbs from the object and puts each parent's name in front, leaving out the scene root: a
    // Button in a Panel gives "Panel/Button".
    for (const GameObject* o = object.parent(); o && !o->isSceneRoot(); o = o->parent())
        path = o->name() + "/" + path;
    return path;
}

}  // namespace

Json Automation::describe(const GameObject& o) {
    Json j = Json::object();
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["shown"] = o.activeSelf();
    j["visible"] = o.activeInHierarchy();
    const Rect& r = o.rect().world;
    j["rect"] = Json::array({r.x, r.y, r.width, r.height});
    Json widgets = Json::array();
    for (const auto& c : o.components()) {
        const auto type = c->typeName();
        // A component with an empty type name is left out of the dump. The others get their type
        // written first and then add their own fields to the same object.
        if (type.empty()) continue;
        Json w = Json::object();
        w["type"] = type;
        c->describe(w);
        widgets.push_back(std::move(w));
    }
    j["widgets"] = std::move(widgets);
    Json children = Json::array();
    for (const auto* child : o.children())
        children.push_back(describe(*child));
    j["children"] = std::move(children);
    return j;
}

Json Automation::dump(Engine& engine) {
    // Rects are read as the last layout left them, so it is brought up to date before anything is
    // described.
    engine.forceLayout();
    Json j = Json::object();
    j["scene"] = engine.currentSceneName();
    j["frame"] = engine.frameCount();
    j["time"] = engine.time();
    const Canvas& canvas = engine.canvas();
    j["canvas"] = {
        {"width", canvas.size.x}, {"height", canvas.size.y}, {"unitsPerPx", canvas.unitsPerPx}};
    Json objects = Json::array();
    for (const auto* o : engine.scene().root().children())
        objects.push_back(describe(*o));
    j["objects"] = std::move(objects);
    // Long-lived objects hang from a root of their own, outside the current scene, so they are
    // listed apart.
    Json longLived = Json::array();
    for (const auto* o : engine.longLived().root().children())
        longLived.push_back(describe(*o));
    j["longLived"] = std::move(longLived);
    return j;
}

GameObject* Automation::resolve(std::string_view path, std::string& error) {
    std::size_t index = 1;
    std::string_view pattern = path;
    // A number after the last '#' picks one of several matches, counted from 1: "Item#3" looks for
    // "Item" and takes the third. If what follows is not a whole number, as in "Door#A", the '#'
    // stays part of the name; a leading '#' is never an index.
    if (const auto hash = path.rfind('#'); hash != std::string_view::npos && hash > 0) {
        long long k = 0;
        const std::string digits(path.substr(hash + 1));
        if (parseInt(digits, k)) {
            if (k < 1) {
                error = "'#" + digits + "' counts from 1";
                return nullptr;
            }
            index = static_cast<std::size_t>(k);
            pattern = path.substr(0, hash);
        }
    }
    const auto matches = engine_.findAll(pattern);
    // The index is at least 1, so this also catches an empty list.
    if (matches.size() < index) {
        error = matches.empty() ? "no shown object '" + std::string(pattern) + "'"
                                : "only " + std::to_string(matches.size()) +
                                      " shown objects match '" + std::string(pattern) + "'";
        return nullptr;
    }
    return matches[index - 1];
}

bool Automation::reaches(const GameObject& target, std::string_view path, std::string& error) {
    // Only the centre is tested, because that is the point tap presses. The checks go from the
    // most specific reason to the least: hidden by a view, off the screen, then taken by something
    // else.
    const Vec2 at = target.rect().world.centre();
    const std::string named = "'" + std::string(path) + "'";
    if (const GameObject* view = engine_.clipHiding(target, at)) {
        error = named + " is outside its view '" + pathOf(*view) + "' (reveal it first)";
        return false;
    }
    if (!engine_.canvas().rect().contains(at)) {
        error = named + " is off the screen";
        return false;
    }
    const GameObject* hit = engine_.hitTest(at);
    // Compares the nearest Selectable at or above each object rather than the objects themselves,
    // so a hit on a button's label counts as the button. Two nulls match as well: an object
    // without a Selectable passes when none takes the press at that point.
    const Selectable* wanted = target.getComponentInParent<Selectable>();
    const Selectable* taker = hit ? hit->getComponentInParent<Selectable>() : nullptr;
    if (taker == wanted) return true;
    if (taker)
        error = "the press on " + named + " goes to '" + pathOf(taker->gameObject()) + "'";
    else if (hit)
        error = named + " is covered by '" + pathOf(*hit) + "'";
    else
        error = "nothing at " + named + " takes the press";
    return false;
}

// Every check comes before the state changes, so a refused command leaves the pointer as it was.
// Each accepted one runs a single frame: "press 100 200", "move 100 400", "release" take three
// frames and lift the pointer at 100 400.
bool Automation::pointer(const std::vector<std::string>& w, std::string& error) {
    const std::string& cmd = w[0];
    if (cmd == "release") {
        if (w.size() != 1) {
            error = "release takes nothing: the pointer comes up where it is";
            return false;
        }
        if (!held_) {
            error = "release needs a held pointer (press X Y first)";
            return false;
        }
        held_ = false;
        engine_.input().pointerUp(pointer_);
        engine_.step();
        return true;
    }
    Vec2 at;
    if (w.size() != 3 || !parseFloat(w[1], at.x) || !parseFloat(w[2], at.y)) {
        error = cmd + " takes two numbers, X and Y in layout units (as tapxy)";
        return false;
    }
    if (cmd == "press" && held_) {
        error = "the pointer is held already (release it first)";
        return false;
    }
    if (cmd == "move" && !held_) {
        error = "move needs a held pointer (press X Y first)";
        return false;
    }
    pointer_ = at;
    if (cmd == "press") {
        held_ = true;
        engine_.input().pointerDown(at);
    } else {
        engine_.input().pointerMove(at);
    }
    engine_.step();
    return true;
}

// The frame between down and up lets the game see the press before the release. This does not
// touch the held state, so run refuses taps while a press is open.
void Automation::tapAt(Vec2 at) {
    engine_.input().pointerDown(at);
    engine_.step();
    engine_.input().pointerUp(at);
    engine_.step();
}

bool Automation::run(std::string_view line, std::string& error) {
    const auto w = words(line);
    // Blank lines and lines that start with '#' are comments and succeed; past this point there is
    // a first word.
    if (w.empty() || w[0].front() == '#') return true;
    const std::string& cmd = w[0];
    if (cmd == "frames") {
        long long n = 0;
        if (w.size() != 2 || !parseInt(w[1], n) || n < 0 || n > kMaxFrames) {
            error = "frames takes a whole number of frames from 0 to " +
                    std::to_string(kMaxFrames) + " (an hour of game time)";
            return false;
        }
        // A stop signal ends the loop early but still counts as success; runScript notices the
        // signal afterwards.
        for (long long i = 0; i < n && !stopRequested(); ++i)
            engine_.step();
        return true;
    }
    if (cmd == "wait") {
        float s = 0;
        if (w.size() != 2 || !parseFloat(w[1], s) || s < 0 || s > kMaxSeconds) {
            error = "wait takes a number of seconds from 0 to " +
                    std::to_string(static_cast<int>(kMaxSeconds)) + " (an hour)";
            return false;
        }
        // The small slack absorbs rounding in the summed frame times. Without it a time that ends
        // a hair short of the target would cost one extra frame. "wait 0" runs no frame.
        const double until = engine_.time() + static_cast<double>(s) - 1e-6;
        while (engine_.time() < until && !stopRequested())
            engine_.step();
        return true;
    }
    // Must come before the held check: move and release need the pointer to be down.
    if (cmd == "press" || cmd == "move" || cmd == "release") return pointer(w, error);
    // A tap sends its own down and up, which would break into the open press. Other commands, such
    // as frames, key or dump, may run in the middle of a drag.
    if (held_ && (cmd == "tap" || cmd == "tapxy")) {
        error = cmd + " while the pointer is held (release it first)";
        return false;
    }
    if (cmd == "tap") {
        const std::string path = rest(line, cmd);
        if (path.empty()) {
            error = "tap needs the path of an object";
            return false;
        }
        // Both the reach check and the tap position use world rects, so the layout must be current
        // first.
        engine_.forceLayout();
        GameObject* target = resolve(path, error);
        if (!target || !reaches(*target, path, error)) return false;
        tapAt(target->rect().world.centre());
        return true;
    }
    if (cmd == "reveal") {
        // Scrolls the scroll view that holds the object so the object sits in its middle, as
        // a finger would before tapping it.
        const std::string path = rest(line, cmd);
        // Needs current rects to know how far to scroll. No frame is run here; a tap that follows
        // forces the layout again before it reads positions.
        engine_.forceLayout();
        GameObject* target = resolve(path, error);
        if (!target) return false;
        if (!scrollIntoView(*target)) {
            error = "'" + path + "' is not inside a scroll view";
            return false;
        }
        return true;
    }
    if (cmd == "tapxy") {
        float x = 0, y = 0;
        if (w.size() != 3 || !parseFloat(w[1], x) || !parseFloat(w[2], y)) {
            error = "tapxy takes two numbers, X and Y in layout units";
            return false;
        }
        // Unlike tap, this presses the point without asking what lies there.
        tapAt({x, y});
        return true;
    }
    if (cmd == "key") {
        // "back" has its own input call, so it is handled before the named keys.
        if (w.size() == 2 && w[1] == "back") {
            engine_.input().backKey();
            engine_.step();
            return true;
        }
        auto press = w.size() == 2 ? keyPressNamed(w[1]) : std::nullopt;
        if (!press) {
            error =
                "key takes one of back, tab, shift+tab, enter, space, up, down, left, right, "
                "a digit or a letter";
            return false;
        }
        engine_.input().key(std::move(*press));
        engine_.step();
        return true;
    }
    if (cmd == "dump") {
        const std::string text = jsonText(dump(engine_)) + "\n";
        const std::string file = rest(line, cmd);
        if (file.empty()) {
            out_ << text;
            // Flushed at once, so a program reading the output gets the dump without waiting for
            // the script to end.
            out_.flush();
            return true;
        }
        std::ofstream f(file, std::ios::trunc);
        f << text;
        // One test is enough for a file that would not open: the stream stays failed and the write
        // does nothing.
        if (!f) {
            error = "cannot write " + file;
            return false;
        }
        return true;
    }
    if (cmd == "screenshot") {
        const std::string file = rest(line, cmd);
        if (file.empty()) {
            error = "screenshot needs a file name";
            return false;
        }
        // Draws the current state without stepping, so taking a picture does not advance game
        // time.
        engine_.forceLayout();
        return engine_.renderer().screenshot(engine_.buildDrawList(), file, error);
    }
    if (cmd == "scene") {
        const std::string name = rest(line, cmd);
        // Checked here so that a misspelt name becomes a script error with its line number.
        if (!engine_.screens().has(name)) {
            error = "there is no screen named '" + name + "'";
            return false;
        }
        engine_.loadScene(name);
        engine_.step();
        return true;
    }
    error = "unknown command '" + cmd + "'";
    return false;
}

// Returns 1 when a command fails or the script cannot be read, else 0; a game that quits or a stop
// signal ends the script early as a success.
int Automation::runScript(std::istream& in, const std::string& scriptName, std::ostream& errors) {
    std::string line;
    int number = 0;
    // The signal is tested before reading, so number remains the last line that was run.
    while (!stopRequested() && std::getline(in, line)) {
        ++number;
        std::string error;
        if (!run(line, error)) {
            errors << scriptName << ":" << number << ": " << error << " (in '" << line << "')\n";
            Log::error("script " + scriptName + " line " + std::to_string(number) + ": " + error);
            return 1;
        }
        if (Platform::services().quitRequested()) {
            Log::info("the game quit at line " + std::to_string(number) + " of " + scriptName);
            return 0;
        }
    }
    if (stopRequested()) {
        Log::info("stopped by signal " + std::to_string(stopSignal()) + " after line " +
                  std::to_string(number) + " of " + scriptName);
        return 0;
    }
    // getline ends the loop both at the end of the script and on a read error; only bad() tells
    // them apart. The line that failed is the one after the last counted: after 12 good lines it
    // reports 13.
    if (in.bad()) {
        errors << scriptName << ":" << number + 1 << ": the script could not be read\n";
        return 1;
    }
    return 0;
}

}  // namespace gloam::engine
