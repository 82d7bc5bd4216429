// The live trees: screens loaded and left, objects made, copied, found and destroyed.
#include "engine/engine.hpp"

#include "engine/engine_internal.hpp"
#include "engine/log.hpp"

namespace gloam::engine {
namespace {

// The resource paths of every picture the objects under top hold, shown or not.
void collectPictures(GameObject& top, std::vector<std::string>& out) {
    std::vector<Component*> comps;
    internal::collectAll(top, comps);
    for (auto* c : comps)
        c->listPictures(out);
}

// Adds matches parent first, in child order. A hidden object ends the search of its whole branch,
// so testing activeSelf on the way down is enough. A scene root is not a match itself, but its
// children are searched.
void matchName(GameObject& o, std::string_view name, bool byTag, std::vector<GameObject*>& out) {
    if (!o.activeSelf()) return;
    if (!o.isSceneRoot() && (byTag ? o.tag() == name : o.name() == name)) out.push_back(&o);
    for (auto* child : o.children())
        matchName(*child, name, byTag, out);
}

}  // namespace

// Only notes the name, so true means the request was accepted, not that the screen has changed. A
// later request replaces an earlier one, except that one made inside a frame does not replace one
// made from outside.
bool Engine::loadScene(const std::string& name) {
    if (!screens_.has(name)) {
        Log::error("there is no screen named '" + name + "'; staying on '" + scene_->name() + "'");
        return false;
    }
    // The message below reads pendingLoad_ unchecked, so pendingFromHost_ may be set only while a
    // name is pending.
    if (inFrame_ && pendingFromHost_) {
        Log::info("screen '" + name + "' asked for by '" + scene_->name() + "' gives way to '" +
                  *pendingLoad_ + "'");
        return true;
    }
    pendingLoad_ = name;
    pendingFromHost_ = !inFrame_;
    return true;
}

std::shared_ptr<SceneLoad> Engine::loadSceneInBackground(const std::string& name) {
    auto op = std::make_shared<SceneLoad>(name);
    if (!screens_.has(name)) {
        Log::error("there is no screen named '" + name + "' to load in the background");
        // The caller gets an object even for an unknown name, but it is not queued, so its
        // progress stays at 0.
        op->failed_ = true;
        return op;
    }
    background_.push_back(op);
    return op;
}

std::unique_ptr<Scene> Engine::build(const std::string& name) {
    const auto* layout = screens_.find(name);
    if (!layout) return nullptr;
    auto s = std::make_unique<Scene>(name);
    // While building_ is above zero, componentAdded and objectActivated do nothing, so no
    // component wakes in a half-built tree; activate wakes them together. It is a counter because
    // a layout may call instantiate, which raises it again.
    ++building_;
    (*layout)(*s);
    --building_;
    return s;
}

void Engine::activate(std::unique_ptr<Scene> next) {
    cancelPress();
    // The old screen is torn down while it is still scene_, so its end hooks see a live tree. The
    // new one must be in scene_ before awakeTree, which skips objects that are not live.
    tearDown(*scene_);
    scene_ = std::move(next);
    Log::info("screen " + scene_->name());
    awakeTree(scene_->root());
    // The renderer may let go of the pictures the screen that was left alone needed.
    std::vector<std::string> pictures;
    // Collected after waking, so pictures set by an awake are included. The long-lived tree stays
    // across screens, and its pictures must be kept too.
    collectPictures(scene_->root(), pictures);
    collectPictures(longLived_->root(), pictures);
    renderer_->screenChanged(pictures);
    markChanged();
}

// Runs the end hooks of awoken components only, but stops the routines of all. Nothing is freed
// here; the objects go when activate replaces scene_.
void Engine::tearDown(Scene& s) {
    std::vector<Component*> comps;
    internal::collectAll(s.root(), comps);
    // The end hooks run first, so a routine one of them starts is stopped with the rest.
    for (auto* c : comps)
        if (c->awoken_) c->onDestroy();
    for (auto* c : comps)
        stopRoutines(*c);
}

// Objects

GameObject& Engine::instantiate(const GameObject& original, GameObject& parent) {
    ++building_;
    auto copy = original.cloneTree();
    --building_;
    GameObject& c = parent.adopt(std::move(copy));
    // The copy wakes only after it is complete and in place. Inside a layout building_ is still
    // above zero, and waking is left to the activation of the screen.
    if (building_ == 0 && isLive(c) && c.activeInHierarchy()) awakeTree(c);
    return c;
}

void Engine::destroy(GameObject& object) {
    if (object.isSceneRoot() || object.destroyRequested_) return;
    object.destroyRequested_ = true;
    // Removal waits for flushDestroyed. A reference is queued rather than a pointer, because the
    // object may be gone by then, for instance freed along with its parent.
    toDestroy_.push_back(object.ref());
    markChanged();
}

void Engine::destroyNow(GameObject& object) {
    if (object.isSceneRoot()) return;
    object.destroyRequested_ = true;
    std::vector<Component*> comps;
    internal::collectAll(object, comps);
    for (auto* c : comps)
        stopRoutines(*c);
    // The object leaves its tree at once but stays in memory until flushDestroyed, which runs its
    // end hooks. Code that is still walking over its components therefore keeps valid pointers.
    if (auto owned = object.detach()) detached_.push_back(std::move(owned));
    markChanged();
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    // An object anywhere in the long-lived tree stays where it is; any other is moved with its
    // children to the top of that tree.
    if (object.isSceneRoot() || object.scene() == longLived_.get()) return;
    if (auto owned = object.detach()) longLived_->root().adopt(std::move(owned));
}

void Engine::destroyTree(GameObject& object) {
    std::vector<Component*> comps;
    internal::collectAll(object, comps);
    // The end hooks run first, so a routine one of them starts is stopped with the rest.
    for (auto* c : comps)
        if (c->awoken_) c->onDestroy();
    for (auto* c : comps)
        stopRoutines(*c);
}

void Engine::flushDestroyed() {
    // End hooks may destroy further objects, which the next round handles. The limit of 16 keeps
    // hooks that go on doing so from holding up the frame for ever; what is left waits for the
    // next call.
    for (int round = 0; round < 16 && (!toDestroy_.empty() || !detached_.empty()); ++round) {
        // The list is moved out first, so that hooks can add to toDestroy_ without disturbing the
        // loop.
        auto list = std::move(toDestroy_);
        toDestroy_.clear();
        for (auto& ref : list) {
            GameObject* o = ref.get();
            // With a parent and then its child queued, removing the parent frees the child too,
            // and the child's reference gives null here.
            if (!o) continue;
            destroyTree(*o);
            if (o->parent()) {
                auto owned = o->detach();
            } else {
                // An object given to destroy and then to destroyNow is in both lists; erasing it
                // here keeps the loop below from running its end hooks again.
                std::erase_if(detached_, [o](const auto& d) { return d.get() == o; });
            }
        }
        auto gone = std::move(detached_);
        detached_.clear();
        for (auto& d : gone)
            destroyTree(*d);
    }
}

// A screen built in the background is not live until activate installs it, nor is an object that
// destroyNow has detached.
bool Engine::isLive(const GameObject& object) const {
    const Scene* s = object.scene();
    return s && (s == scene_.get() || s == longLived_.get());
}

void Engine::componentAdded(Component& c) {
    if (building_ > 0 || !c.owner_) return;
    GameObject& o = *c.owner_;
    if (!isLive(o) || !o.activeInHierarchy() || o.isDestroyed()) return;
    // Set before the call, so that an awake which activates objects or adds components cannot wake
    // this one twice.
    c.awoken_ = true;
    c.awake();
}

// A component wakes once in its life: showing an object again wakes only those that have not been
// awake, such as components added while it was hidden.
void Engine::objectActivated(GameObject& object) {
    if (building_ > 0 || !isLive(object) || !object.activeInHierarchy()) return;
    awakeTree(object);
}

void Engine::awakeTree(GameObject& top) {
    std::vector<Component*> comps;
    internal::collect(top, comps);
    for (auto* c : comps) {
        if (c->awoken_) continue;
        const GameObject& o = *c->owner_;
        // The list was made before the first awake ran, and an earlier awake may have destroyed,
        // hidden or moved this object, so its state is checked again for each component.
        if (o.isDestroyed() || !o.activeInHierarchy() || !isLive(o)) continue;
        c->awoken_ = true;
        c->awake();
    }
}

GameObject* Engine::find(std::string_view nameOrPath) {
    // The current screen is searched before the long-lived tree, so its object wins when both have
    // the name. Hidden objects are not found.
    const auto all = findAll(nameOrPath);
    return all.empty() ? nullptr : all.front();
}

GameObject* Engine::findWithTag(std::string_view tag) {
    const auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    matchName(scene_->root(), tag, true, out);
    matchName(longLived_->root(), tag, true, out);
    return out;
}

// Takes three forms: "tag:x" matches tags, a plain name matches at any depth, and a pattern with a
// slash is a path from the top objects. "Start" finds every visible Start, "/Start" only those at
// the top.
std::vector<GameObject*> Engine::findAll(std::string_view pattern) {
    std::vector<GameObject*> out;
    if (pattern.substr(0, 4) == "tag:") return findAllWithTag(pattern.substr(4));
    if (pattern.find('/') == std::string_view::npos) {
        matchName(scene_->root(), pattern, false, out);
        matchName(longLived_->root(), pattern, false, out);
        return out;
    }
    if (!pattern.empty() && pattern.front() == '/') pattern.remove_prefix(1);
    std::vector<GameObject*> level{&scene_->root(), &longLived_->root()};
    while (true) {
        const auto slash = pattern.find('/');
        const auto part = pattern.substr(0, slash);
        std::vector<GameObject*> next;
        // Each round keeps the visible children named like the next part. For "Menu/Start" the
        // first round gives all top objects named Menu, the second the Start children of each of
        // them.
        for (auto* o : level)
            for (auto* c : o->children())
                if (c->activeSelf() && c->name() == part) next.push_back(c);
        level = std::move(next);
        if (slash == std::string_view::npos || level.empty()) break;
        pattern.remove_prefix(slash + 1);
    }
    return level;
}

std::vector<GameObject*> Engine::allObjects(bool includeHidden) {
    std::vector<GameObject*> out;
    for (auto* root : {&scene_->root(), &longLived_->root()}) {
        root->visit(includeHidden, [&](const GameObject& o) {
            // visit hands out const references, but the objects are reached through the engine's
            // own non-const roots, so casting const away is allowed.
            if (!o.isSceneRoot()) out.push_back(const_cast<GameObject*>(&o));
            return true;
        });
    }
    return out;
}

}  // namespace gloam::engine
