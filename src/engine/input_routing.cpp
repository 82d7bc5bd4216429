// Input routing: hit-testing, and presses, scrolls and keys taken to the widgets under the pointer.
#include "engine/engine.hpp"

#include "engine/engine_internal.hpp"

namespace gloam::engine {
namespace {

// Units an Up or Down key scrolls the list under the pointer, as a wheel notch does.
constexpr float kKeyScrollStep = 120.0f;

// Walks the tree depth first and overwrites `best` at each match, so a child beats its parent and
// a later sibling beats an earlier one. `clip` and `clipped` are passed by value, so what one
// branch narrows never reaches its siblings.
void hitTree(GameObject& o, Vec2 at, Rect clip, bool clipped, GameObject*& best) {
    if (!o.activeSelf() || o.isDestroyed()) return;
    // One such component takes the object and its whole subtree out of hit-testing, whether or not
    // it is enabled.
    for (const auto& c : o.components())
        if (c->letsHitsThrough()) return;
    const Rect& world = o.rect().world;
    if (!o.isSceneRoot() && world.contains(at) && (!clipped || clip.contains(at))) {
        for (const auto& c : o.components()) {
            if (c->enabled() && c->isRaycastTarget()) {
                best = &o;
                break;
            }
        }
    }
    // Only the children are clipped, not the object itself. Nested clips narrow each other: x 0 to
    // 100 inside x 60 to 200 leaves 60 to 100.
    if (internal::clipsChildren(o)) {
        clip = clipped ? clip.intersect(world) : world;
        clipped = true;
    }
    // Children are visited even when the point is outside this object, since without clipping they
    // may reach beyond its rectangle.
    for (auto* child : o.children())
        hitTree(*child, at, clip, clipped, best);
}

}  // namespace

GameObject* Engine::hitTest(Vec2 at) {
    GameObject* best = nullptr;
    hitTree(scene_->root(), at, canvas_.rect(), false, best);
    // Walked second with the same `best`, so a hit among the long-lived objects wins over one in
    // the scene.
    hitTree(longLived_->root(), at, canvas_.rect(), false, best);
    return best;
}

// Climbs from the parent and returns the nearest clipping ancestor whose rectangle leaves the
// point out, or null if none does. The object's own clipping does not count.
GameObject* Engine::clipHiding(const GameObject& object, Vec2 at) const {
    for (GameObject* o = object.parent(); o && !o->isSceneRoot(); o = o->parent())
        if (internal::clipsChildren(*o) && !o->rect().world.contains(at)) return o;
    return nullptr;
}

// No value means that no ancestor clips; an empty rectangle means that the ancestors' clips do not
// meet.
std::optional<Rect> Engine::clipOf(const GameObject& object) const {
    std::optional<Rect> clip;
    for (const GameObject* o = object.parent(); o && !o->isSceneRoot(); o = o->parent())
        if (internal::clipsChildren(*o))
            clip = clip ? clip->intersect(o->rect().world) : o->rect().world;
    return clip;
}

void Engine::processInput() {
    // Both flags are reset before the early return, so they last one frame even when the next
    // brings no events.
    input_.back_ = false;
    input_.pressedThisFrame_ = false;
    if (input_.queue_.empty()) return;
    markChanged();
    // Hit-testing reads world rectangles, so the layout must be current before the first event.
    forceLayout();
    // The queue is emptied before any handler runs, so an event queued by a handler waits for the
    // next frame and cannot disturb this loop.
    const auto events = std::move(input_.queue_);
    input_.queue_.clear();
    for (const auto& ev : events) {
        eventTime_ = ev.time >= 0 ? ev.time : time_;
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
                scrollAt(ev.at, {ev.amount, 0});
                break;
            case Input::Kind::Page:
                scrollPage(ev.amount);
                break;
            case Input::Kind::Key:
                handleKey(ev.key);
                break;
        }
    }
}

PointerEvent Engine::pointerEvent(PointerEvent::Phase phase, Vec2 at) const {
    PointerEvent event;
    event.phase = phase;
    event.at = at;
    event.pressAt = press_.at;
    event.time = eventTime_;
    return event;
}

void Engine::pointerDown(Vec2 at) {
    // Runs before the position changes, so followers of an unfinished press hear Cancel at the
    // last known position.
    cancelPress();
    input_.held_ = true;
    input_.pressedThisFrame_ = true;
    input_.position_ = at;
    press_ = {};
    press_.at = at;
    GameObject* hit = hitTest(at);
    PointerEvent event = pointerEvent(PointerEvent::Phase::Press, at);
    event.hit = hit;
    // The object under the pointer first, then its parents: a control, then the list around it.
    for (GameObject* o = hit; o && !o->isSceneRoot(); o = o->parent()) {
        for (const auto& c : o->components()) {
            if (!c->enabled()) continue;
            const PointerReply reply = c->onPointer(event);
            if (reply == PointerReply::Ignore) continue;
            if (reply != PointerReply::Follow) press_.claimed = true;
            if (reply == PointerReply::Capture) {
                // The followers gathered so far, deeper in the tree or earlier on this object,
                // have already heard Press and need a Cancel. The return keeps Press from the
                // parents.
                cancelFollowers(c.get());
                press_.followers = {{o->ref(), c.get()}};
                return;
            }
            press_.followers.push_back({o->ref(), c.get()});
        }
    }
}

void Engine::pointerMove(Vec2 at) {
    input_.position_ = at;
    // Without a held press only the position is updated; widgets hear no hover moves.
    if (!input_.held_) return;
    const PointerEvent event = pointerEvent(PointerEvent::Phase::Move, at);
    // A copy: a capture changes the list.
    const auto followers = press_.followers;
    for (const auto& [ref, component] : followers) {
        // The component is a bare pointer, so the object's reference is checked first: an earlier
        // callback may have destroyed the object.
        if (!ref.get()) continue;
        if (component->onPointer(event) != PointerReply::Capture) continue;
        press_.claimed = true;
        cancelFollowers(component);
        press_.followers = {{ref, component}};
        break;
    }
}

void Engine::pointerUp(Vec2 at) {
    input_.held_ = false;
    input_.position_ = at;
    // Built before `press_` is reset below, because `pressAt` is copied from it.
    PointerEvent event = pointerEvent(PointerEvent::Phase::Release, at);
    event.hit = hitTest(at);
    const auto followers = std::move(press_.followers);
    const bool claimed = press_.claimed;
    // Reset before the callbacks, so a press cancelled or started inside one does not send Cancel
    // to widgets that are about to hear Release.
    press_ = {};
    for (const auto& [ref, component] : followers)
        if (ref.get()) component->onPointer(event);
    // A press that no control took and no widget dragged, released beside every control, is a
    // tap on the screen's surface.
    if (claimed || !scene_->surfaceTapHandler()) return;
    for (const GameObject* o = event.hit; o && !o->isSceneRoot(); o = o->parent())
        for (const auto& c : o->components())
            if (c->enabled() && c->ownsPresses()) return;
    scene_->surfaceTapHandler()();
}

// Leaves the list as it is; each caller replaces or resets it afterwards.
void Engine::cancelFollowers(const Component* keep) {
    const PointerEvent event = pointerEvent(PointerEvent::Phase::Cancel, input_.position_);
    for (const auto& [ref, component] : press_.followers)
        if (component != keep && ref.get()) component->onPointer(event);
}

void Engine::cancelPress() {
    cancelFollowers(nullptr);
    press_ = {};
}

// Offers the scroll from the innermost object outwards and stops at the first component that
// accepts it, so an inner list that declines passes it to the one around it.
void Engine::scrollAt(Vec2 at, const ScrollRequest& request) {
    for (GameObject* o = hitTest(at); o && !o->isSceneRoot(); o = o->parent())
        for (const auto& c : o->components())
            if (c->enabled() && c->onScroll(request)) return;
}

void Engine::scrollPage(float pages) {
    std::vector<Component*> shown;
    internal::collectShown(scene_->root(), shown, false);
    for (auto* c : shown)
        if (c->enabled() && c->onScroll({0, pages})) return;
}

void Engine::handleKey(const KeyPress& press) {
    // Earlier events of the same frame may have changed the screen since the layout in
    // processInput.
    forceLayout();
    const auto outcome = focus_.key(*this, press, input_.position_);
    switch (outcome.kind) {
        case KeyboardFocus::Outcome::Kind::Tap:
            // The same road as a finger: hit-testing decides who takes it.
            pointerDown(outcome.at);
            pointerUp(outcome.at);
            break;
        case KeyboardFocus::Outcome::Kind::Scroll:
            // An amount of 1 scrolls 120 units towards the content's end, -1 the same distance
            // back.
            scrollAt(outcome.at, {outcome.amount * kKeyScrollStep, 0});
            break;
        case KeyboardFocus::Outcome::Kind::None:
            break;
    }
    if (outcome.taken) return;
    // Enter or Space that no control wanted answers a "tap anywhere" prompt, as a press would.
    if (press.name == "enter" || press.name == "space") input_.pressedThisFrame_ = true;
    // Reached only by keys that the focus did not take.
    if (keyListener_) keyListener_(press);
}

}  // namespace gloam::engine
