// The engine's lifetime, the running engine and the shortcuts on it.
#include "engine/engine.hpp"

#include <cstdlib>

#include "engine/engine_internal.hpp"
#include "engine/log.hpp"
#include "engine/preferences.hpp"

namespace gloam::engine {
namespace {

Engine* gCurrent = nullptr;

}  // namespace

// Engines nest: a new one remembers the engine that was current and takes its place until it is
// destroyed, so they must be destroyed in reverse order of creation.
Engine::Engine()
    : scene_(std::make_unique<Scene>("")),
      longLived_(std::make_unique<Scene>("DontDestroyOnLoad")),
      renderer_(std::make_unique<HeadlessRenderer>()),
      previous_(gCurrent) {
    gCurrent = this;
}

// gCurrent still points here during shutdown, so onDestroy hooks can use the shortcuts. Routines
// go before the scenes because their entries hold raw pointers to owner components.
Engine::~Engine() {
    shutdown();
    routines_.clear();
    detached_.clear();
    scene_.reset();
    longLived_.reset();
    gCurrent = previous_;
}

Engine* Engine::current() {
    return gCurrent;
}

Engine& Engine::get() {
    if (!gCurrent) {
        Log::error("no engine is running");
        std::abort();
    }
    return *gCurrent;
}

void Engine::shutdown() {
    if (shutDown_) return;
    // Set before the teardown, so a call from an onDestroy hook, or the destructor's after an
    // explicit shutdown, returns at once.
    shutDown_ = true;
    auto& prefs = Preferences::store();
    prefs.beginFrame();
    flushDestroyed();
    tearDown(*scene_);
    tearDown(*longLived_);
    prefs.endFrame();
    prefs.flush();
}

void Engine::applicationPaused() {
    if (shutDown_) return;
    auto& prefs = Preferences::store();
    // Inside a frame the step has already opened the group of writes, and its end lands them; only
    // a call between frames opens and closes its own.
    if (!inFrame_) prefs.beginFrame();
    for (GameObject* object : allObjects(true)) {
        for (const auto& component : object->components())
            if (component->awoken_) component->onApplicationPause();
    }
    if (!inFrame_) prefs.endFrame();
}

// Without a running engine the clock reads zero and the input queries below give false, while the
// object and scene shortcuts abort through get().
float Time::deltaTime() {
    return gCurrent ? gCurrent->deltaTime() : 0.0f;
}
double Time::time() {
    return gCurrent ? gCurrent->time() : 0.0;
}
std::int64_t Time::frameCount() {
    return gCurrent ? gCurrent->frameCount() : 0;
}

bool Input::backKeyDown() {
    return gCurrent && gCurrent->input().backPressed();
}
bool Input::primaryPressedThisFrame() {
    return gCurrent && gCurrent->input().pointerPressedThisFrame();
}

GameObject& instantiate(const GameObject& original, GameObject& parent) {
    return Engine::get().instantiate(original, parent);
}
void destroy(GameObject& object) {
    Engine::get().destroy(object);
}
void dontDestroyOnLoad(GameObject& object) {
    Engine::get().dontDestroyOnLoad(object);
}
bool loadScene(const std::string& name) {
    return Engine::get().loadScene(name);
}
const std::string& currentSceneName() {
    return Engine::get().currentSceneName();
}

}  // namespace gloam::engine
