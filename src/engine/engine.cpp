#include "engine/engine.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/preferences.hpp"
#include "engine/resources.hpp"
#include "engine/widgets.hpp"

namespace gloam::engine {
namespace {

Engine* gCurrent = nullptr;
// Units an Up or Down key scrolls the list under the pointer, as a wheel notch does.
constexpr float kKeyScrollStep = 120.0f;

// Components of the shown, not destroyed objects under top, in hierarchy order.
void collect(GameObject& top, std::vector<Component*>& out) {
    if (!top.activeSelf() || top.isDestroyed()) return;
    for (const auto& c : top.components())
        out.push_back(c.get());
    for (auto* child : top.children())
        collect(*child, out);
}

void collectAll(GameObject& top, std::vector<Component*>& out) {
    for (const auto& c : top.components())
        out.push_back(c.get());
    for (auto* child : top.children())
        collectAll(*child, out);
}

// The resource paths of every picture the objects under top hold, shown or not.
void collectPictures(GameObject& top, std::vector<std::string>& out) {
    std::vector<Component*> comps;
    collectAll(top, comps);
    auto add = [&](const SpritePtr& s) {
        if (s) out.push_back(s->resourcePath());
    };
    for (auto* c : comps) {
        if (auto* image = dynamic_cast<Image*>(c)) {
            add(image->sprite);
            add(image->overrideSprite);
        } else if (auto* control = dynamic_cast<Selectable*>(c)) {
            add(control->disabledSprite);
        }
    }
}

bool clipsChildren(const GameObject& o) {
    if (auto* m = o.getComponent<RectMask>(); m && m->enabled()) return true;
    if (auto* s = o.getComponent<ScrollView>(); s && s->enabled() && !s->viewport) return true;
    return false;
}

void computeRects(GameObject& o, const RectTransform& parent) {
    auto& r = o.rect();
    const Vec2 p = parent.local.size();
    const Vec2 lo = r.anchorMin * p + r.offsetMin;
    const Vec2 hi = r.anchorMax * p + r.offsetMax;
    const Vec2 size = hi - lo;
    const Vec2 pivotLocal = lo + size * r.pivot;
    const Vec2 worldPivot = parent.world.min() + pivotLocal * parent.worldScale;
    r.worldScale = parent.worldScale * r.scale;
    const Vec2 worldMin = worldPivot - (size * r.pivot) * r.worldScale;
    r.local = {0, 0, size.x, size.y};
    const Vec2 worldSize = size * r.worldScale;
    r.world = {worldMin.x, worldMin.y, worldSize.x, worldSize.y};
    for (auto* child : o.children())
        computeRects(*child, r);
}

void computeRoot(GameObject& root) {
    auto& r = root.rect();
    r.local = {0, 0, kCanvasWidth, kCanvasHeight};
    r.world = kCanvasRect;
    r.worldScale = {1, 1};
    for (auto* child : root.children())
        computeRects(*child, r);
}

template <typename T>
void collectShown(GameObject& o, std::vector<T*>& out, bool postOrder) {
    if (!o.activeSelf()) return;
    if (!postOrder)
        for (auto* t : o.getComponents<T>())
            out.push_back(t);
    for (auto* child : o.children())
        collectShown(*child, out, postOrder);
    if (postOrder)
        for (auto* t : o.getComponents<T>())
            out.push_back(t);
}

void drawTree(const GameObject& o, DrawList& list, Rect clip, bool clipped, float opacity) {
    if (!o.activeSelf()) return;
    if (auto* g = o.getComponent<OpacityGroup>()) opacity *= g->alpha();
    if (opacity > 0)
        for (const auto& c : o.components())
            if (c->enabled()) c->draw(list, clip, clipped, opacity);
    if (clipsChildren(o)) {
        clip = clipped ? clip.intersect(o.rect().world) : o.rect().world;
        clipped = true;
    }
    for (const auto* child : o.children())
        drawTree(*child, list, clip, clipped, opacity);
}

void hitTree(GameObject& o, Vec2 at, Rect clip, bool clipped, GameObject*& best) {
    if (!o.activeSelf() || o.isDestroyed()) return;
    if (auto* g = o.getComponent<OpacityGroup>(); g && !g->blocksRaycasts) return;
    const Rect& world = o.rect().world;
    if (!o.isSceneRoot() && world.contains(at) && (!clipped || clip.contains(at))) {
        for (const auto& c : o.components()) {
            if (c->enabled() && c->isRaycastTarget()) {
                best = &o;
                break;
            }
        }
    }
    if (clipsChildren(o)) {
        clip = clipped ? clip.intersect(world) : world;
        clipped = true;
    }
    for (auto* child : o.children())
        hitTree(*child, at, clip, clipped, best);
}

void matchName(GameObject& o, std::string_view name, bool byTag, std::vector<GameObject*>& out) {
    if (!o.activeSelf()) return;
    if (!o.isSceneRoot() && (byTag ? o.tag() == name : o.name() == name)) out.push_back(&o);
    for (auto* child : o.children())
        matchName(*child, name, byTag, out);
}

}  // namespace

namespace detail {
std::int64_t routineFrame() {
    return gCurrent ? gCurrent->frameCount() : 0;
}
double routineTime() {
    return gCurrent ? gCurrent->time() : 0.0;
}
}  // namespace detail

struct Engine::RoutineEntry {
    RoutineId id = 0;
    Component* owner = nullptr;
    Routine routine;
    Routine::Wait wait;
    bool dead = false;
    bool running = false;
};

Engine::Engine()
    : scene_(std::make_unique<Scene>("")),
      longLived_(std::make_unique<Scene>("DontDestroyOnLoad")),
      renderer_(std::make_unique<HeadlessRenderer>()),
      previous_(gCurrent) {
    gCurrent = this;
}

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
    if (!inFrame_) prefs.beginFrame();
    for (GameObject* object : allObjects(true)) {
        for (const auto& component : object->components())
            if (component->awoken_) component->onApplicationPause();
    }
    if (!inFrame_) prefs.endFrame();
}

// Screens

bool Engine::loadScene(const std::string& name) {
    if (!screens_.has(name)) {
        Log::error("there is no screen named '" + name + "'; staying on '" + scene_->name() + "'");
        return false;
    }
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
    ++building_;
    (*layout)(*s);
    --building_;
    return s;
}

void Engine::activate(std::unique_ptr<Scene> next) {
    tearDown(*scene_);
    scene_ = std::move(next);
    dragging_ = false;
    Log::info("screen " + scene_->name());
    awakeTree(scene_->root());
    // The renderer may let go of the pictures the screen that was left alone needed.
    std::vector<std::string> pictures;
    collectPictures(scene_->root(), pictures);
    collectPictures(longLived_->root(), pictures);
    renderer_->screenChanged(pictures);
    markChanged();
}

void Engine::tearDown(Scene& s) {
    std::vector<Component*> comps;
    collectAll(s.root(), comps);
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
    if (building_ == 0 && isLive(c) && c.activeInHierarchy()) awakeTree(c);
    return c;
}

void Engine::destroy(GameObject& object) {
    if (object.isSceneRoot() || object.destroyRequested_) return;
    object.destroyRequested_ = true;
    toDestroy_.push_back(object.ref());
    markChanged();
}

void Engine::destroyNow(GameObject& object) {
    if (object.isSceneRoot()) return;
    object.destroyRequested_ = true;
    std::vector<Component*> comps;
    collectAll(object, comps);
    for (auto* c : comps)
        stopRoutines(*c);
    if (auto owned = object.detach()) detached_.push_back(std::move(owned));
    markChanged();
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    if (object.isSceneRoot() || object.scene() == longLived_.get()) return;
    if (auto owned = object.detach()) longLived_->root().adopt(std::move(owned));
}

void Engine::destroyTree(GameObject& object) {
    std::vector<Component*> comps;
    collectAll(object, comps);
    // The end hooks run first, so a routine one of them starts is stopped with the rest.
    for (auto* c : comps)
        if (c->awoken_) c->onDestroy();
    for (auto* c : comps)
        stopRoutines(*c);
}

void Engine::flushDestroyed() {
    for (int round = 0; round < 16 && (!toDestroy_.empty() || !detached_.empty()); ++round) {
        auto list = std::move(toDestroy_);
        toDestroy_.clear();
        for (auto& ref : list) {
            GameObject* o = ref.get();
            if (!o) continue;
            destroyTree(*o);
            if (o->parent()) {
                auto owned = o->detach();
            } else {
                std::erase_if(detached_, [o](const auto& d) { return d.get() == o; });
            }
        }
        auto gone = std::move(detached_);
        detached_.clear();
        for (auto& d : gone)
            destroyTree(*d);
    }
}

bool Engine::isLive(const GameObject& object) const {
    const Scene* s = object.scene();
    return s && (s == scene_.get() || s == longLived_.get());
}

void Engine::componentAdded(Component& c) {
    if (building_ > 0 || !c.owner_) return;
    GameObject& o = *c.owner_;
    if (!isLive(o) || !o.activeInHierarchy() || o.isDestroyed()) return;
    c.awoken_ = true;
    c.awake();
}

void Engine::objectActivated(GameObject& object) {
    if (building_ > 0 || !isLive(object) || !object.activeInHierarchy()) return;
    awakeTree(object);
}

void Engine::awakeTree(GameObject& top) {
    std::vector<Component*> comps;
    collect(top, comps);
    for (auto* c : comps) {
        if (c->awoken_) continue;
        const GameObject& o = *c->owner_;
        if (o.isDestroyed() || !o.activeInHierarchy() || !isLive(o)) continue;
        c->awoken_ = true;
        c->awake();
    }
}

GameObject* Engine::find(std::string_view nameOrPath) {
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
            if (!o.isSceneRoot()) out.push_back(const_cast<GameObject*>(&o));
            return true;
        });
    }
    return out;
}

// Frames

void Engine::step() {
    step(frameDuration_);
}

void Engine::step(float deltaSeconds) {
    if (shutDown_) return;
    auto& prefs = Preferences::store();
    prefs.beginFrame();
    inFrame_ = true;
    ++frame_;
    deltaTime_ = deltaSeconds;
    time_ += static_cast<double>(deltaSeconds);

    processInput();
    startPending();
    updateAll();
    advanceRoutines();
    endOfFrame();

    inFrame_ = false;
    prefs.endFrame();

    forceLayout();
    focus_.keepValid(*this);
    DrawList frame = buildDrawList(renderer_->pixelsPerUnit());
    frameChanged_ = forceRedraw_ || frame != lastFrame_;
    if (frameChanged_) {
        renderer_->render(frame);
        lastFrame_ = std::move(frame);
    }
    forceRedraw_ = false;
    changed_ = false;
}

std::vector<Component*> Engine::liveComponents(bool) {
    // The long-lived holders come first: a screen's controllers start and update with the
    // holders (language, story, sound) already in place.
    std::vector<Component*> comps;
    collect(longLived_->root(), comps);
    collect(scene_->root(), comps);
    return comps;
}

void Engine::startPending() {
    for (int round = 0; round < 8; ++round) {
        bool any = false;
        for (auto* c : liveComponents(false)) {
            if (c->started_ || !c->awoken_ || !c->enabled_) continue;
            if (!c->owner_->activeInHierarchy() || c->owner_->isDestroyed() || !isLive(*c->owner_))
                continue;
            c->started_ = true;
            any = true;
            c->start();
        }
        if (!any) break;
    }
}

void Engine::updateAll() {
    for (auto* c : liveComponents(true)) {
        if (!c->started_ || !c->enabled_) continue;
        if (!c->owner_->activeInHierarchy() || c->owner_->isDestroyed() || !isLive(*c->owner_))
            continue;
        c->update();
    }
}

RoutineId Engine::startRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++nextRoutine_;
    entry->owner = &owner;
    entry->routine = std::move(routine);
    RoutineEntry* e = entry.get();
    routines_.push_back(std::move(entry));
    e->routine.handle().promise().wait = &e->wait;
    e->running = true;
    Routine::resume(e->routine.handle(), e->wait);
    e->running = false;
    markChanged();
    return e->id;
}

void Engine::stopRoutine(RoutineId id) {
    for (auto& e : routines_)
        if (e->id == id) e->dead = true;
    if (!inFrame_) std::erase_if(routines_, [](const auto& e) { return e->dead && !e->running; });
}

void Engine::stopRoutines(const Component& owner) {
    for (auto& e : routines_)
        if (e->owner == &owner) e->dead = true;
}

std::size_t Engine::runningRoutines() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(),
                      [](const auto& e) { return !e->dead && !e->routine.done(); }));
}

void Engine::advanceRoutines() {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->dead || e->routine.done()) continue;
        const GameObject& o = e->owner->gameObject();
        if (!o.activeInHierarchy() || o.isDestroyed()) continue;
        auto& w = e->wait;
        if (frame_ < w.frame) continue;
        bool ready = true;
        if (w.kind == Routine::Wait::Kind::Seconds) ready = time_ + 1e-6 >= w.time;
        if (w.kind == Routine::Wait::Kind::Until) ready = !w.until || w.until();
        if (!ready) continue;
        w.kind = Routine::Wait::Kind::None;
        w.until = nullptr;
        e->running = true;
        Routine::resume(w.leaf, w);
        e->running = false;
    }
    std::erase_if(routines_,
                  [](const auto& e) { return !e->running && (e->dead || e->routine.done()); });
}

void Engine::endOfFrame() {
    flushDestroyed();
    for (auto& op : background_) {
        if (!op->built_ && !op->done_ && !op->failed_) {
            op->built_ = build(op->name_);
            if (!op->built_) op->failed_ = true;
        }
    }
    // Where files arrive on demand, a change of screen waits for the files asked for it.
    holdingForFiles_ = (pendingLoad_ || std::any_of(background_.begin(), background_.end(),
                                                    [](const auto& op) {
                                                        return op->built_ && op->allowActivation;
                                                    })) &&
                       Resources::waiting(Need::NextScreen) > 0;
    if (holdingForFiles_) {
        // The screen stays as it is until they are here.
    } else if (pendingLoad_) {
        const std::string name = *pendingLoad_;
        pendingLoad_.reset();
        pendingFromHost_ = false;
        if (auto s = build(name)) {
            activate(std::move(s));
            // Loads that the screen just left held back will never be allowed now.
            for (auto& op : background_)
                if (!op->done_) {
                    op->built_.reset();
                    op->failed_ = true;
                }
        }
    } else {
        for (auto& op : background_) {
            if (op->built_ && op->allowActivation) {
                activate(std::move(op->built_));
                op->done_ = true;
                break;
            }
        }
    }
    std::erase_if(background_, [](const auto& op) { return op->done_ || op->failed_; });
    flushDestroyed();
    std::erase_if(routines_,
                  [](const auto& e) { return !e->running && (e->dead || e->routine.done()); });
    selected_ = {};
}

bool Engine::needsFrames() const {
    if (changed_ || holdingForFiles_ || pendingLoad_ || !background_.empty() ||
        !toDestroy_.empty() || !detached_.empty() || input_.hasQueuedEvents() ||
        runningRoutines() > 0)
        return true;
    for (auto* root : {&scene_->root(), &longLived_->root()}) {
        bool moving = false;
        root->visit(false, [&](const GameObject& o) {
            if (auto* a = o.getComponent<Animation>(); a && a->enabled() && a->isPlaying())
                moving = true;
            if (auto* s = o.getComponent<ScrollView>(); s && s->isMoving()) moving = true;
            for (const auto& c : o.components())
                if (c->hasAwoken() && !c->hasStarted() && c->enabled()) moving = true;
            return !moving;
        });
        if (moving) return true;
    }
    return false;
}

// Layout and drawing

void Engine::forceLayout() {
    for (auto* root : {&scene_->root(), &longLived_->root()}) {
        computeRoot(*root);
        std::vector<VerticalLayoutGroup*> groups;
        collectShown(*root, groups, true);
        for (int pass = 0; pass < 2 && !groups.empty(); ++pass) {
            for (auto* g : groups)
                if (g->enabled()) g->arrange();
            computeRoot(*root);
        }
        std::vector<ScrollView*> views;
        collectShown(*root, views, false);
        for (auto* v : views)
            v->placeContent();
        std::vector<Slider*> sliders;
        collectShown(*root, sliders, false);
        for (auto* s : sliders)
            s->placeParts();
        computeRoot(*root);
        std::vector<Selectable*> controls;
        collectShown(*root, controls, false);
        for (auto* c : controls)
            c->applyLook();
    }
}

DrawList Engine::buildDrawList(float pixelsPerUnit) {
    DrawList list;
    list.background = scene_->background;
    drawTree(scene_->root(), list, kCanvasRect, false, 1.0f);
    drawTree(longLived_->root(), list, kCanvasRect, false, 1.0f);
    focus_.appendRing(*this, list);
    // Texts keep their laid-out boxes, so that they wrap as they were measured.
    for (auto& item : list.items)
        if (item.kind == DrawItem::Kind::Image) item.rect = snapToPixels(item.rect, pixelsPerUnit);
    return list;
}

void Engine::setRenderer(std::unique_ptr<RenderBackend> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<HeadlessRenderer>();
    forceRedraw_ = true;
}

// Input

GameObject* Engine::hitTest(Vec2 at) {
    GameObject* best = nullptr;
    hitTree(scene_->root(), at, kCanvasRect, false, best);
    hitTree(longLived_->root(), at, kCanvasRect, false, best);
    return best;
}

GameObject* Engine::clipHiding(const GameObject& object, Vec2 at) const {
    for (GameObject* o = object.parent(); o && !o->isSceneRoot(); o = o->parent())
        if (clipsChildren(*o) && !o->rect().world.contains(at)) return o;
    return nullptr;
}

std::optional<Rect> Engine::clipOf(const GameObject& object) const {
    std::optional<Rect> clip;
    for (const GameObject* o = object.parent(); o && !o->isSceneRoot(); o = o->parent())
        if (clipsChildren(*o)) clip = clip ? clip->intersect(o->rect().world) : o->rect().world;
    return clip;
}

void Engine::processInput() {
    input_.back_ = false;
    input_.pressedThisFrame_ = false;
    if (input_.queue_.empty()) return;
    markChanged();
    forceLayout();
    const auto events = std::move(input_.queue_);
    input_.queue_.clear();
    for (const auto& ev : events) {
        switch (ev.kind) {
            case Input::Kind::Down:
                focus_.pointerUsed();
                pointerDown(ev.at);
                break;
            case Input::Kind::Move:
                pointerMove(ev.at);
                break;
            case Input::Kind::Up:
                pointerUp(ev.at);
                break;
            case Input::Kind::Back:
                input_.back_ = true;
                break;
            case Input::Kind::Wheel:
                if (auto* hit = hitTest(ev.at))
                    if (auto* v = hit->getComponentInParent<ScrollView>()) v->scrollBy(ev.amount);
                break;
            case Input::Kind::Page: {
                std::vector<ScrollView*> views;
                collectShown(scene_->root(), views, false);
                if (!views.empty()) views.front()->scrollPages(ev.amount);
                break;
            }
            case Input::Kind::Key:
                handleKey(ev.key);
                break;
        }
    }
}

void Engine::pointerDown(Vec2 at) {
    input_.held_ = true;
    input_.pressedThisFrame_ = true;
    input_.position_ = at;
    pressAt_ = lastPointer_ = at;
    dragging_ = false;
    pressed_ = {};
    dragTarget_ = {};
    GameObject* hit = hitTest(at);
    Selectable* control = hit ? hit->getComponentInParent<Selectable>() : nullptr;
    pressOnControl_ = control != nullptr;
    if (control) pressed_ = control->gameObject().ref();
    if (auto* slider = dynamic_cast<Slider*>(control)) {
        if (slider->isInteractable()) {
            slider->setFromPointer(at);
            dragTarget_ = slider->gameObject().ref();
        }
    } else if (hit) {
        if (auto* view = hit->getComponentInParent<ScrollView>())
            dragTarget_ = view->gameObject().ref();
    }
}

void Engine::pointerMove(Vec2 at) {
    input_.position_ = at;
    if (!input_.held_) return;
    if (GameObject* target = dragTarget_.get()) {
        if (auto* slider = target->getComponent<Slider>(); slider && pressed_.get() == target) {
            if (slider->isInteractable()) slider->setFromPointer(at);
        } else if (auto* view = target->getComponent<ScrollView>()) {
            const Vec2 d = at - pressAt_;
            if (!dragging_ && std::hypot(d.x, d.y) >= ScrollView::kDragThreshold) {
                dragging_ = true;
                pressed_ = {};
                view->beginDrag();
            }
            if (dragging_) view->drag(at.y - lastPointer_.y);
        }
    }
    lastPointer_ = at;
}

void Engine::pointerUp(Vec2 at) {
    input_.held_ = false;
    input_.position_ = at;
    const bool dragged = dragging_;
    if (dragging_) {
        if (GameObject* t = dragTarget_.get())
            if (auto* view = t->getComponent<ScrollView>()) view->endDrag();
        dragging_ = false;
    }
    GameObject* pressed = pressed_.get();
    pressed_ = {};
    dragTarget_ = {};
    if (dragged) return;
    GameObject* hit = hitTest(at);
    Selectable* control = hit ? hit->getComponentInParent<Selectable>() : nullptr;
    if (pressOnControl_) {
        if (control && pressed && &control->gameObject() == pressed) deliverTap(*control);
        return;
    }
    if (!control && scene_->surfaceTapHandler()) scene_->surfaceTapHandler()();
}

void Engine::handleKey(const KeyPress& press) {
    forceLayout();
    const auto outcome = focus_.key(*this, press, input_.position_);
    switch (outcome.kind) {
        case KeyboardFocus::Outcome::Kind::Tap:
            // The same road as a finger: hit-testing decides who takes it.
            pointerDown(outcome.at);
            pointerUp(outcome.at);
            break;
        case KeyboardFocus::Outcome::Kind::Scroll:
            if (auto* hit = hitTest(outcome.at))
                if (auto* v = hit->getComponentInParent<ScrollView>())
                    v->scrollBy(outcome.amount * kKeyScrollStep);
            break;
        case KeyboardFocus::Outcome::Kind::None:
            break;
    }
    if (outcome.taken) return;
    // Enter or Space that no control wanted answers a "tap anywhere" prompt, as a press would.
    if (press.name == "enter" || press.name == "space") input_.pressedThisFrame_ = true;
    if (keyListener_) keyListener_(press);
}

void Engine::deliverTap(Selectable& control) {
    if (!control.isInteractable()) return;
    setSelected(&control.gameObject());
    if (auto* b = dynamic_cast<Button*>(&control))
        b->click();
    else if (auto* t = dynamic_cast<Toggle*>(&control))
        t->click();
}

// Shortcuts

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
