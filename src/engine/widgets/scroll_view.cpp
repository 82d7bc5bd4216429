/*
 * Turns drags, scroll requests and flings into one normalized position, which the layout pass
 * turns into the content's offset. Each of them goes through scrollBy() to moveTo(), where the
 * position is clamped, stored and announced. onPointer() also records the finger's recent places;
 * a release makes a velocity of them, and update() spends and reduces that velocity frame by
 * frame.
 */
#include "engine/widgets/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/json.hpp"
#include "engine/widgets/widget_support.hpp"

namespace gloam::engine {

GameObject& ScrollView::viewportObject() const {
    return viewport ? *viewport : gameObject();
}

float ScrollView::contentHeight() const {
    return content ? content->rect().height() : 0.0f;
}

float ScrollView::viewportHeight() const {
    return viewportObject().rect().height();
}

// The distance the content can travel. It is 0 when the content fits, and callers test for that
// before they divide by it.
float ScrollView::hiddenLength() const {
    return std::max(0.0f, contentHeight() - viewportHeight());
}

void ScrollView::setVerticalNormalizedPosition(float p) {
    // Cleared here and not in moveTo(), because a running fling also moves through moveTo() and
    // has to keep its velocity.
    velocity_ = 0;
    moveTo(p);
}

void ScrollView::moveTo(float p) {
    p = std::clamp(p, 0.0f, 1.0f);
    if (p == position_) return;
    position_ = p;
    markWidgetChanged();
    onValueChanged.invoke({0, p});
}

void ScrollView::scrollBy(float units) {
    const float hidden = hiddenLength();
    if (hidden <= 0) return;
    // The position falls from 1 to 0 towards the end, so a positive distance is subtracted: with
    // 400 units hidden, scrolling 100 takes 1 to 0.75.
    moveTo(position_ - units / hidden);
}

void ScrollView::scrollPages(float pages) {
    scrollBy(pages * viewportHeight());
}

PointerReply ScrollView::onPointer(const PointerEvent& event) {
    using Phase = PointerEvent::Phase;
    switch (event.phase) {
        case Phase::Press:
            dragging_ = false;
            velocity_ = 0;  // a finger on a moving list holds it
            lastPointer_ = event.at;
            path_.clear();
            remember(event);
            return PointerReply::Follow;
        case Phase::Move: {
            const Vec2 d = event.at - event.pressAt;
            if (!dragging_ && std::hypot(d.x, d.y) >= kDragThreshold) beginDrag();
            // Pointer y grows upwards, so a finger moving up scrolls towards the end. Only the
            // step since the last event counts, so the content does not jump by the whole
            // threshold distance when the drag begins.
            if (dragging_) drag(event.at.y - lastPointer_.y);
            lastPointer_ = event.at;
            remember(event);
            return dragging_ ? PointerReply::Capture : PointerReply::Follow;
        }
        case Phase::Release:
            // The release place has to be in the path before endDrag() works out the speed from
            // it.
            remember(event);
            if (dragging_) endDrag(true);
            return PointerReply::Ignore;
        case Phase::Cancel:
            if (dragging_) endDrag(false);
            return PointerReply::Ignore;
    }
    return PointerReply::Ignore;
}

// Units and pages add up when both are given. The request counts as handled even when the content
// fits or is already at its end.
bool ScrollView::onScroll(const ScrollRequest& request) {
    if (request.units != 0) scrollBy(request.units);
    if (request.pages != 0) scrollPages(request.pages);
    return true;
}

void ScrollView::beginDrag() {
    dragging_ = true;
    velocity_ = 0;
    onBeginDrag.invoke();
}

void ScrollView::drag(float dy) {
    scrollBy(dy);
}

void ScrollView::remember(const PointerEvent& event) {
    // A later place at the same moment replaces the earlier one (events queued in one frame).
    if (!path_.empty() && path_.back().time >= event.time) path_.pop_back();
    path_.push_back({event.time, event.at.y});
    // Only the window before the latest place counts; a tolerance keeps a sample exactly six
    // frames of 1/60 s old.
    const double oldest = event.time - kFlingWindow - 1e-6;
    // For a place at 1.0 s, one from 0.85 s is dropped and one from 0.9 s stays.
    while (path_.size() > 1 && path_.front().time < oldest)
        path_.erase(path_.begin());
}

float ScrollView::releaseSpeed() const {
    // From the oldest place inside the window to the release: a finger held still for the
    // whole window leaves one place, or places that do not differ, and so no speed.
    if (path_.size() < 2) return 0;
    const double span = path_.back().time - path_.front().time;
    if (span <= 0) return 0;
    // Moving from y 100 to y 160 in 0.1 s gives 600 units per second.
    return static_cast<float>((path_.back().y - path_.front().y) / span);
}

// A cancelled drag passes false and stops dead. The speed is read before the path is cleared, and
// the handlers run last, when isDragging() and velocity() already show the outcome. A speed of 100
// gives no fling, and 30000 is held to 20000.
void ScrollView::endDrag(bool fling) {
    dragging_ = false;
    velocity_ = 0;
    if (inertia && fling) {
        const float speed = releaseSpeed();
        if (std::fabs(speed) >= kMinFlingSpeed)
            velocity_ = std::clamp(speed, -kMaxFlingSpeed, kMaxFlingSpeed);
    }
    path_.clear();
    onEndDrag.invoke();
}

void ScrollView::update() {
    if (dragging_ || velocity_ == 0) return;
    const float dt = Time::deltaTime();
    scrollBy(velocity_ * dt);
    // The rate is the share left after a full second, so raising it to the frame time makes the
    // slowdown independent of the frame rate: at 0.135, two steps of 0.5 s leave the same 0.135 as
    // one step of 1 s.
    velocity_ *= std::pow(decelerationRate, dt);
    // At either end the content stops where it is: nothing moves past it and back.
    if (std::fabs(velocity_) < kStopSpeed || position_ <= 0.0f || position_ >= 1.0f ||
        hiddenLength() <= 0)
        velocity_ = 0;
}

void ScrollView::placeContent() const {
    if (!content) return;
    auto& r = content->rect();
    const Vec2 at = r.anchoredPosition();
    // Position 1 gives offset 0 and position 0 the whole hidden length; with 400 units hidden,
    // 0.75 lifts the content by 100. The horizontal place is kept.
    r.setAnchoredPosition({at.x, (1 - position_) * hiddenLength()});
}

void ScrollView::remapReferences(const CloneMap& map) {
    content = map.map(content);
    viewport = map.map(viewport);
}

void ScrollView::describe(Json& out) const {
    out["verticalNormalizedPosition"] = position_;
    out["contentHeight"] = contentHeight();
    out["viewportHeight"] = viewportHeight();
}

bool scrollIntoView(GameObject& target) {
    Engine* engine = Engine::current();
    // The rectangles read below must be up to date, so the layout runs first; it runs again at the
    // end to put the content at its new position before the caller goes on.
    if (engine) engine->forceLayout();
    // The search starts at the parent, so a target that is itself a scroll view finds the one
    // around it.
    ScrollView* view =
        target.parent() ? target.parent()->getComponentInParent<ScrollView>() : nullptr;
    if (!view || !view->content) return false;
    const float hidden = view->contentHeight() - view->viewportHeight();
    if (hidden > 0) {
        const Rect& content = view->content->rect().world;
        const float fromTop = content.y + content.height - target.rect().world.centre().y;
        // The distance to scroll so that the target's centre meets the viewport's middle. With a
        // viewport of 200, 400 units hidden and the target 300 below the content's top, it is 200
        // and the position becomes 0.5. Near either end the clamp wins and the target sits off the
        // middle.
        const float wanted = fromTop - view->viewportHeight() / 2;
        view->setVerticalNormalizedPosition(std::clamp(1 - wanted / hidden, 0.0f, 1.0f));
    }
    if (engine) engine->forceLayout();
    return true;
}

}  // namespace gloam::engine
