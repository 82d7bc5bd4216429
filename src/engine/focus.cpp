#include "engine/focus.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/render.hpp"
#include "engine/widgets.hpp"

namespace gloam::engine {
namespace {

// Rows closer than this read as one line (controls side by side).
constexpr float kRowTolerance = 8;

bool isInside(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// A finger could tap it now, or after its scroll view brought it into view.
bool reachable(Engine& engine, const Selectable& control) {
    const GameObject& object = control.gameObject();
    const Rect& r = object.rect().world;
    if (r.width <= 0 || r.height <= 0 || effectiveOpacity(object) <= 0.01f) return false;
    const Vec2 centre = r.centre();
    if (const GameObject* clip = engine.clipHiding(object, centre)) {
        // Scrolled out of its view: reachable when the view itself is not covered.
        if (!clip->getComponent<ScrollView>()) return false;
        const Rect& view = clip->rect().world;
        const GameObject* hit = engine.hitTest(view.centre());
        return hit && isInside(*hit, *clip);
    }
    if (!engine.canvas().rect().contains(centre)) return false;
    const GameObject* hit = engine.hitTest(centre);
    return hit && hit->getComponentInParent<Selectable>() == &control;
}

bool outOfView(const Engine& engine, const Selectable& control) {
    const GameObject& object = control.gameObject();
    return engine.clipHiding(object, object.rect().world.centre()) != nullptr;
}

// A control below the fold of its scroll view comes into view.
void revealIfHidden(Engine& engine, Selectable& control) {
    if (outOfView(engine, control)) scrollIntoView(control.gameObject());
}

}  // namespace

std::vector<Selectable*> KeyboardFocus::candidates(Engine& engine) {
    std::vector<Selectable*> found;
    for (GameObject* object : engine.allObjects(false))
        for (Selectable* control : object->getComponents<Selectable>())
            if (control->isInteractable() && reachable(engine, *control)) found.push_back(control);
    std::stable_sort(found.begin(), found.end(), [](const Selectable* a, const Selectable* b) {
        const Rect& ra = a->gameObject().rect().world;
        const Rect& rb = b->gameObject().rect().world;
        if (std::fabs(ra.top() - rb.top()) > kRowTolerance) return ra.top() > rb.top();
        return ra.x < rb.x;
    });
    return found;
}

Selectable* KeyboardFocus::current(const std::vector<Selectable*>& all) const {
    const GameObject* object = focused_.get();
    if (!object) return nullptr;
    for (Selectable* control : all)
        if (&control->gameObject() == object) return control;
    return nullptr;
}

Selectable* KeyboardFocus::firstWanted(const std::vector<Selectable*>& all) {
    for (Selectable* control : all)
        if (control->initialFocus) return control;
    return all.empty() ? nullptr : all.front();
}

void KeyboardFocus::moveTo(Engine& engine, Selectable& control, bool reveal) {
    const bool moved = focused_.get() != &control.gameObject() || unannounced_;
    unannounced_ = false;
    focused_ = control.gameObject().ref();
    if (reveal) revealIfHidden(engine, control);
    if (moved && onFocusMoved) onFocusMoved(control.gameObject());
}

KeyboardFocus::Outcome KeyboardFocus::key(Engine& engine, const KeyPress& press, Vec2 pointer) {
    const std::string& name = press.name;
    const bool forward = (name == "tab" && !press.shift) || name == "down" || name == "right";
    const bool backward = (name == "tab" && press.shift) || name == "up" || name == "left";
    const bool use = name == "enter" || name == "space";
    const auto all = candidates(engine);
    Selectable* focused = current(all);
    Outcome outcome;

    // The focused control may take the key itself (Left and Right step a slider).
    if (ringShown() && focused && focused->onKey(press)) {
        outcome.taken = true;
        return outcome;
    }
    // Without the ring Up and Down scroll as they always did.
    if (!ringShown_ && (name == "up" || name == "down")) {
        outcome.kind = Outcome::Kind::Scroll;
        outcome.at = pointer;
        outcome.amount = name == "down" ? 1.0f : -1.0f;
        outcome.taken = true;
        return outcome;
    }
    if (forward || backward) {
        outcome.taken = true;
        if (all.empty()) return outcome;
        Selectable* next = nullptr;
        // The first key shows where the focus is (bringing it into view), or puts it where the
        // screen wants it; a control that cannot be brought into view is passed over.
        bool stay = !ringShown_ || !focused;
        if (!stay && outOfView(engine, *focused)) {
            revealIfHidden(engine, *focused);
            stay = !outOfView(engine, *focused);
        }
        if (stay) {
            next = focused ? focused : firstWanted(all);
        } else {
            const auto at = std::find(all.begin(), all.end(), focused) - all.begin();
            const auto count = static_cast<std::ptrdiff_t>(all.size());
            next = all[static_cast<std::size_t>((at + (forward ? 1 : count - 1)) % count)];
        }
        ringShown_ = true;
        moveTo(engine, *next);
        return outcome;
    }
    if (use && ringShown_ && focused) {
        moveTo(engine, *focused);
        outcome.kind = Outcome::Kind::Tap;
        outcome.at = focused->gameObject().rect().world.centre();
        outcome.taken = true;
        return outcome;
    }
    // A control that names this key takes it at once.
    for (Selectable* control : all)
        if (!control->shortcut.empty() && control->shortcut == name) {
            if (ringShown_)
                moveTo(engine, *control);
            else
                revealIfHidden(engine, *control);
            outcome.kind = Outcome::Kind::Tap;
            outcome.at = control->gameObject().rect().world.centre();
            outcome.taken = true;
            return outcome;
        }
    if (use && !all.empty()) {
        // Enter with the ring hidden shows it first, as Tab would.
        ringShown_ = true;
        moveTo(engine, focused ? *focused : *firstWanted(all));
        outcome.taken = true;
    }
    return outcome;
}

void KeyboardFocus::keepValid(Engine& engine) {
    if (!ringShown_) return;
    const auto all = candidates(engine);
    if (current(all)) return;
    if (Selectable* next = firstWanted(all)) {
        // Neither scrolled to nor announced: a new screen or section is read from where it
        // opens (and a finished roll says its result); the first key brings the focused
        // control into view and names it.
        focused_ = next->gameObject().ref();
        unannounced_ = true;
    } else {
        focused_ = {};
    }
}

void KeyboardFocus::appendRing(const Engine& engine, DrawList& list) const {
    const GameObject* object = focused_.get();
    if (!ringShown_ || !object || !object->activeInHierarchy()) return;
    const Rect& r = object->rect().world;
    const float out = kRingGap + kRingWidth;
    SpritePtr picture = Sprite::load(kRingSprite);
    if (!picture) return;  // without its picture a ring would hide the control
    DrawItem ring;
    ring.kind = DrawItem::Kind::Image;
    ring.rect = Rect{r.x - out, r.y - out, r.width + 2 * out, r.height + 2 * out};
    ring.color = kRingColor;
    ring.sprite = std::move(picture);
    ring.sliceBorder = kRingCorner;
    // Limited as its control is: a control scrolled out of its list leaves no ring over the rest.
    ring.clip = engine.clipOf(*object);
    ring.object = object;
    list.items.push_back(std::move(ring));
}

}  // namespace gloam::engine
