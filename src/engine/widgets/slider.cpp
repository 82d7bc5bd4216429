/*
 * Keeps a value within a range and converts between it, a pointer place and the anchors of the
 * fill and handle. Presses, drags and arrow keys all end in setValue(), which notifies only on a
 * change. placeSliderParts() reads the value back as a share from 0 to 1, during placing and on
 * each update.
 */
#include "engine/widgets/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/json.hpp"
#include "engine/widgets/widget_support.hpp"

namespace gloam::engine {

float Slider::clampValue(float v) const {
    v = std::clamp(v, min_, max_);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::setRange(float min, float max) {
    // std::clamp needs its lower bound no greater than its upper one, so reversed ends are swapped
    // before they are stored.
    if (max < min) std::swap(min, max);
    min_ = min;
    max_ = max;
    // Pulls the old value into the new range: 8 in a new range of 0 to 5 becomes 5 and the
    // handlers run, while a value that still fits stays silent.
    setValue(value_);
}

void Slider::setValue(float v) {
    v = clampValue(v);
    if (v == value_) return;
    value_ = v;
    markWidgetChanged();
    onValueChanged.invoke(v);
}

// Limits the value as setValue() does but runs no handlers, and marks the widget even when the
// value is the same.
void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    markWidgetChanged();
}

float Slider::normalizedValue() const {
    // 5 in a range of 0 to 20 gives 0.25; a range of no length gives 0 instead of dividing by
    // zero.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::setFromPointer(Vec2 at) {
    const Rect& r = gameObject().rect().world;
    float t = 0;
    switch (direction) {
        case Direction::LeftToRight:
            t = r.width > 0 ? (at.x - r.x) / r.width : 0;
            break;
        case Direction::BottomToTop:
            t = r.height > 0 ? (at.y - r.y) / r.height : 0;
            break;
        case Direction::TopToBottom:
            // World y grows upwards, so this direction measures down from the top edge.
            t = r.height > 0 ? (r.top() - at.y) / r.height : 0;
            break;
    }
    setNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

float Slider::step() const {
    return wholeNumbers ? 1.0f : (max_ - min_) / 10;
}

PointerReply Slider::onPointer(const PointerEvent& event) {
    using Phase = PointerEvent::Phase;
    switch (event.phase) {
        case Phase::Press:
        case Phase::Move:
            if (isInteractable()) setFromPointer(event.at);
            // Captured even when the slider cannot be used, so a drag on a disabled slider does
            // not move the list around it.
            return PointerReply::Capture;
        case Phase::Release:
            // The release leaves the value as the last press or move set it; the base class only
            // selects the slider, whose click() does nothing.
            return Selectable::onPointer(event);
        case Phase::Cancel:
            break;
    }
    return PointerReply::Ignore;
}

bool Slider::onKey(const KeyPress& press) {
    if (press.name != "left" && press.name != "right") return false;
    setValue(value_ + (press.name == "right" ? step() : -step()));
    return true;
}

void Slider::placeParts() {
    Selectable::placeParts();
    placeSliderParts();
}

// The fill stretches between its starting edge and the value, while both handle anchors meet at
// the value along the slider's axis. Top to bottom at 0.25, the fill covers 0.75 to 1 of the
// height and the handle sits at 0.75.
void Slider::placeSliderParts() const {
    const float t = normalizedValue();
    if (fillRect) {
        auto& r = fillRect->rect();
        switch (direction) {
            case Direction::LeftToRight:
                r.anchorMin = {0, 0};
                r.anchorMax = {t, 1};
                break;
            case Direction::BottomToTop:
                r.anchorMin = {0, 0};
                r.anchorMax = {1, t};
                break;
            case Direction::TopToBottom:
                r.anchorMin = {0, 1 - t};
                r.anchorMax = {1, 1};
                break;
        }
    }
    if (handleRect) {
        auto& r = handleRect->rect();
        switch (direction) {
            case Direction::LeftToRight:
                r.anchorMin = {t, 0};
                r.anchorMax = {t, 1};
                break;
            case Direction::BottomToTop:
                r.anchorMin = {0, t};
                r.anchorMax = {1, t};
                break;
            case Direction::TopToBottom:
                r.anchorMin = {0, 1 - t};
                r.anchorMax = {1, 1 - t};
                break;
        }
    }
}

void Slider::remapReferences(const CloneMap& map) {
    Selectable::remapReferences(map);
    fillRect = map.map(fillRect);
    handleRect = map.map(handleRect);
}

void Slider::describe(Json& out) const {
    Selectable::describe(out);
    out["value"] = value_;
    out["min"] = min_;
    out["max"] = max_;
}

}  // namespace gloam::engine
