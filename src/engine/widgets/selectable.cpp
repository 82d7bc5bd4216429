/*
 * Decides whether a control can be used, gives its target picture the matching look and turns a
 * release over it into a click. The look, the tap and the description all ask isInteractable(), so
 * they agree with one another.
 */
#include "engine/widgets/selectable.hpp"

#include "engine/engine.hpp"
#include "engine/json.hpp"
#include "engine/widgets/opacity_group.hpp"

namespace gloam::engine {

bool Selectable::isInteractable() const {
    return interactable && enabled() && groupsAllowInput(gameObject());
}

// Works the state out afresh on each call. placeParts() calls it, so a change to the flags or to a
// group above shows at the next placing, not at once.
void Selectable::applyLook() const {
    if (!targetGraphic) return;
    const bool on = isInteractable();
    switch (transition) {
        case Transition::None:
            break;
        case Transition::ColorTint:
            targetGraphic->tint = on ? normalColor : disabledColor;
            break;
        case Transition::SpriteSwap:
            targetGraphic->overrideSprite = on ? nullptr : disabledSprite;
            break;
    }
}

PointerReply Selectable::onPointer(const PointerEvent& event) {
    using Phase = PointerEvent::Phase;
    if (event.phase == Phase::Press) return PointerReply::Take;
    if (event.phase != Phase::Release || !isInteractable()) return PointerReply::Ignore;
    // The control the release lands on must be this one (not a control inside it).
    const Selectable* under = event.hit ? event.hit->getComponentInParent<Selectable>() : nullptr;
    if (under != this) return PointerReply::Ignore;
    // Selected before the click, so that code run by click() already finds this control selected.
    if (auto* engine = Engine::current()) engine->setSelected(&gameObject());
    click();
    return PointerReply::Take;
}

// Lists the disabled sprite whatever the transition or the present state.
void Selectable::listPictures(std::vector<std::string>& out) const {
    if (disabledSprite) out.push_back(disabledSprite->resourcePath());
}

void Selectable::remapReferences(const CloneMap& map) {
    targetGraphic = map.mapComponent(targetGraphic);
}

void Selectable::describe(Json& out) const {
    out["interactable"] = isInteractable();
}

}  // namespace gloam::engine
