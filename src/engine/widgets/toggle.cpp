/*
 * Holds an on/off state and shows it by setting a graphic's cross-fade to 1 or 0. A tap reaches
 * setIsOn() through click(), and the graphic is updated before the handlers run, so they see the
 * finished change.
 */
#include "engine/widgets/toggle.hpp"

#include "engine/json.hpp"
#include "engine/widgets/widget_support.hpp"

namespace gloam::engine {

void Toggle::setIsOn(bool on) {
    if (on_ == on) return;
    on_ = on;
    showGraphic();
    markWidgetChanged();
    onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    on_ = on;
    showGraphic();
    markWidgetChanged();
}

void Toggle::click() {
    // Covers direct calls; onPointer() has already checked this for taps.
    if (!isInteractable()) return;
    setIsOn(!on_);
}

void Toggle::showGraphic() const {
    if (graphic) graphic->crossFade = on_ ? 1.0f : 0.0f;
}

void Toggle::remapReferences(const CloneMap& map) {
    Selectable::remapReferences(map);
    graphic = map.mapComponent(graphic);
}

void Toggle::describe(Json& out) const {
    Selectable::describe(out);
    out["isOn"] = on_;
}

}  // namespace gloam::engine
