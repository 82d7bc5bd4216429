/*
 * Grows a screen's object tree from one nameless root stretched over its area, and looks layout
 * functions up by name.
 */
#include "engine/scene.hpp"

namespace gloam::engine {

Scene::Scene(std::string name) : name_(std::move(name)), root_(std::make_unique<GameObject>("")) {
    root_->sceneOfRoot_ = this;
    root_->rect().stretch();
}

Scene::~Scene() = default;

GameObject& Scene::create(std::string name, GameObject* parent) {
    return (parent ? *parent : *root_).addChild(std::move(name));
}

const ScreenRegistry::Layout* ScreenRegistry::find(const std::string& name) const {
    const auto it = layouts_.find(name);
    // The pointer stays good while other names are added, since std::map does not move its
    // elements.
    return it == layouts_.end() ? nullptr : &it->second;
}

std::vector<std::string> ScreenRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, layout] : layouts_)
        out.push_back(name);
    return out;
}

}  // namespace gloam::engine
