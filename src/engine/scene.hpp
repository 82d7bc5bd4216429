// Screens: a tree of objects built by a layout function, and the registry of those functions.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.hpp"

namespace gloam::engine {

class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // The invisible root spanning the canvas; its children are the screen's top objects.
    GameObject& root() { return *root_; }
    const GameObject& root() const { return *root_; }
    // A new object under the parent (the root when none), attached last.
    GameObject& create(std::string name, GameObject* parent = nullptr);

    // Called for a tap that reaches no control on this screen.
    void setSurfaceTapHandler(std::function<void()> handler) { surfaceTap_ = std::move(handler); }
    const std::function<void()>& surfaceTapHandler() const { return surfaceTap_; }

    Color background = kBackgroundColor;

  private:
    std::string name_;
    std::unique_ptr<GameObject> root_;
    std::function<void()> surfaceTap_;
};

class ScreenRegistry {
  public:
    using Layout = std::function<void(Scene&)>;
    void add(std::string name, Layout layout) { layouts_[std::move(name)] = std::move(layout); }
    bool has(const std::string& name) const { return layouts_.count(name) > 0; }
    const Layout* find(const std::string& name) const;
    std::vector<std::string> names() const;

  private:
    std::map<std::string, Layout> layouts_;
};

// A screen loading in the background. It is built at the end of the frame of the request; it
// replaces the current screen at the end of the first frame in which activation is allowed.
class SceneLoad {
  public:
    explicit SceneLoad(std::string name) : name_(std::move(name)) {}
    const std::string& sceneName() const { return name_; }
    bool allowActivation = false;
    // Built and waiting for activation, or done.
    bool isLoaded() const { return built_ != nullptr || done_; }
    // The screen has replaced the current one.
    bool isDone() const { return done_; }
    // 0 while waiting, 0.9 when built and held back, 1 when done.
    float progress() const { return done_ ? 1.0f : (built_ ? 0.9f : 0.0f); }

  private:
    friend class Engine;
    std::string name_;
    std::unique_ptr<Scene> built_;
    bool done_ = false;
    bool failed_ = false;
};

}  // namespace gloam::engine
