// The frame loop and everything that lives across it: the current screen, the long-lived
// objects, end-of-frame removals and screen changes, routines, input and drawing.
//
// One frame (step):
//   1. the preferences store begins grouping writes; the clock advances
//   2. queued input: presses, moves, releases and scrolls routed to the widgets under the
//      pointer (see Component's input hooks), keys to the keyboard focus, the back key
//   3. start of every component that has not started, then update of every component
//   4. routines, each once
//   5. end of frame: destroyed objects go (onDestroy first), a requested screen replaces the
//      current one, the selection is cleared
//   6. the preferences writes of the frame land
//   7. layout, then drawing through the render backend when the frame changed
//
// The class is defined across one file per concern: engine.cpp (lifetime), scene_tree.cpp
// (screens and objects), frame.cpp (frames and routines), layout_pass.cpp, input_routing.cpp
// and draw_list.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas.hpp"
#include "engine/focus.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"

namespace gloam::engine {

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine (the most recently made one still alive), or null.
    static Engine* current();
    static Engine& get();

    // Screens.
    ScreenRegistry& screens() { return screens_; }
    // Replaces the current screen at the end of the frame; false (logged) for an unknown name.
    // A screen asked for between frames (by the command line or the automation driver) wins
    // over one that the leaving screen asks for during the next frame.
    bool loadScene(const std::string& name);
    std::shared_ptr<SceneLoad> loadSceneInBackground(const std::string& name);
    const std::string& currentSceneName() const { return scene_->name(); }
    // A change of screen is held back until files on their way have arrived (in the page).
    bool holdingForFiles() const { return holdingForFiles_; }
    Scene& scene() { return *scene_; }
    // The home of the long-lived objects.
    Scene& longLived() { return *longLived_; }

    // Objects.
    // A copy of the original's subtree attached last under the parent, keeping its local
    // placement; its components awake after the whole copy is in place.
    GameObject& instantiate(const GameObject& original, GameObject& parent);
    // The object and its subtree go at the end of the frame; until then they can be found.
    void destroy(GameObject& object);
    // Takes the object out of the tree at once (it can no longer be found) and lets it go at
    // the end of the frame; its components neither start nor update.
    void destroyNow(GameObject& object);
    // The object (moved to the top level) survives screen changes.
    void dontDestroyOnLoad(GameObject& object);

    // Finders among shown objects, current screen first, then long-lived objects.
    GameObject* find(std::string_view nameOrPath);
    GameObject* findWithTag(std::string_view tag);
    std::vector<GameObject*> findAllWithTag(std::string_view tag);
    // Every shown object matching: a name; names joined by "/" from the screen's top; or
    // "tag:TAG". In hierarchy order.
    std::vector<GameObject*> findAll(std::string_view pattern);
    // Every object of the live trees in hierarchy order (hidden ones when asked).
    std::vector<GameObject*> allObjects(bool includeHidden);

    // Frames.
    void step();
    void step(float deltaSeconds);
    void setFrameDuration(float seconds) { frameDuration_ = seconds; }
    float frameDuration() const { return frameDuration_; }
    float deltaTime() const { return deltaTime_; }
    double time() const { return time_; }
    std::int64_t frameCount() const { return frame_; }
    // Something will change without input (a routine, an animation, a fling, a pending
    // removal or screen change): the idle loop should keep stepping.
    bool needsFrames() const;
    // Runs every onDestroy and lands the last writes (at exit).
    void shutdown();
    // The game goes to the background: every awoken component of the live screens hears
    // onApplicationPause, and their writes land at once (between frames).
    void applicationPaused();

    // Layout and drawing.
    // The canvas the screens lay out on (the reference canvas until set); a change lays out
    // and draws the next frame again.
    const Canvas& canvas() const { return canvas_; }
    void setCanvas(const Canvas& canvas);
    void forceLayout();
    // Pictures land on whole device pixels of a target with that many per layout unit.
    DrawList buildDrawList(float pixelsPerUnit = 1);
    const DrawList& lastFrame() const { return lastFrame_; }
    // The last step drew a frame that differed from the one before.
    bool frameChanged() const { return frameChanged_; }
    void requestRedraw() { forceRedraw_ = true; }
    void setRenderer(std::unique_ptr<RenderBackend> renderer);
    RenderBackend& renderer() { return *renderer_; }

    // Input and selection.
    Input& input() { return input_; }
    KeyboardFocus& focus() { return focus_; }
    // Gets the keys that no control took (the reading-aloud key, say).
    void setKeyListener(std::function<void(const KeyPress&)> listener) {
        keyListener_ = std::move(listener);
    }
    GameObject* hitTest(Vec2 at);
    // The nearest object above this one whose rectangle limits its drawing and input (a mask,
    // a scroll view) and leaves the point outside; null when no such limit hides the point.
    GameObject* clipHiding(const GameObject& object, Vec2 at) const;
    // The rectangle the masks and scroll views above the object limit its drawing to; none when
    // nothing limits it.
    std::optional<Rect> clipOf(const GameObject& object) const;
    // The control that holds the selection: set when a press delivers its tap, cleared at
    // the end of that frame.
    GameObject* selected() const { return selected_.get(); }
    void setSelected(GameObject* object) { selected_ = object ? object->ref() : ObjectRef(); }

    // Routines (through Component::startRoutine).
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutines(const Component& owner);
    std::size_t runningRoutines() const;

    // Used by GameObject and widgets.
    void componentAdded(Component& component);
    void objectActivated(GameObject& object);
    bool isLive(const GameObject& object) const;
    void markChanged() { changed_ = true; }

  private:
    struct RoutineEntry;
    void processInput();
    // The press of the pointer under way: the widgets that follow it, in the order they heard
    // the press (or the one that captured it).
    struct Press {
        struct Follower {
            ObjectRef object;
            Component* component = nullptr;
        };
        std::vector<Follower> followers;
        bool claimed = false;  // a control took it or a widget captured it
        Vec2 at;
    };
    PointerEvent pointerEvent(PointerEvent::Phase phase, Vec2 at) const;
    void pointerDown(Vec2 at);
    void pointerMove(Vec2 at);
    void pointerUp(Vec2 at);
    // Every follower but `keep` hears Cancel.
    void cancelFollowers(const Component* keep);
    void cancelPress();
    void scrollAt(Vec2 at, const ScrollRequest& request);
    void scrollPage(float pages);
    void handleKey(const KeyPress& press);
    void startPending();
    void updateAll();
    void advanceRoutines();
    void endOfFrame();
    void duckMusic(float deltaSeconds);
    void flushDestroyed();
    void tearDown(Scene& scene);
    void destroyTree(GameObject& object);
    void awakeTree(GameObject& top);
    std::unique_ptr<Scene> build(const std::string& name);
    void activate(std::unique_ptr<Scene> scene);
    std::vector<Component*> liveComponents(bool started);

    ScreenRegistry screens_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> longLived_;
    std::optional<std::string> pendingLoad_;
    bool pendingFromHost_ = false;  // asked for between frames
    bool holdingForFiles_ = false;
    std::vector<std::shared_ptr<SceneLoad>> background_;
    std::vector<ObjectRef> toDestroy_;
    std::vector<std::unique_ptr<GameObject>> detached_;
    int building_ = 0;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    RoutineId nextRoutine_ = 0;

    float frameDuration_ = 1.0f / 60.0f;
    float deltaTime_ = 0;
    float musicLevel_ = 1;  // the music's share of its volume, lowered under the voice
    double time_ = 0;
    std::int64_t frame_ = 0;
    bool inFrame_ = false;

    Input input_;
    KeyboardFocus focus_;
    std::function<void(const KeyPress&)> keyListener_;
    ObjectRef selected_;
    Press press_;
    double eventTime_ = 0;  // when the input event being handled happened

    Canvas canvas_;
    std::unique_ptr<RenderBackend> renderer_;
    DrawList lastFrame_;
    bool frameChanged_ = false;
    bool forceRedraw_ = true;
    bool changed_ = true;
    bool shutDown_ = false;
    Engine* previous_ = nullptr;
};

// The frame clock of the running engine.
class Time {
  public:
    static float deltaTime();
    static double time();
    static std::int64_t frameCount();
};

// Shortcuts on the running engine.
GameObject& instantiate(const GameObject& original, GameObject& parent);
void destroy(GameObject& object);
void dontDestroyOnLoad(GameObject& object);
bool loadScene(const std::string& name);
const std::string& currentSceneName();

}  // namespace gloam::engine
