/*
 * Answers how the opacity groups on an object and its ancestors combine. The free functions walk
 * from the object up the parent chain: opacities multiply, while a single group that refuses input
 * or raycasts settles the answer for everything below it.
 */
#include "engine/widgets/opacity_group.hpp"

#include <algorithm>

#include "engine/json.hpp"
#include "engine/widgets/widget_support.hpp"

namespace gloam::engine {

void OpacityGroup::setAlpha(float a) {
    // Clamping comes before the comparison, so 1.5 on a group already at 1 changes and marks
    // nothing.
    a = std::clamp(a, 0.0f, 1.0f);
    if (a == alpha_) return;
    alpha_ = a;
    markWidgetChanged();
}

void OpacityGroup::describe(Json& out) const {
    out["opacity"] = alpha_;
    out["interactable"] = interactable;
    out["blocksRaycasts"] = blocksRaycasts;
}

// Two nested groups at 0.5 give 0.25; no group gives 1.
float effectiveOpacity(const GameObject& object) {
    float a = 1;
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* g = o->getComponent<OpacityGroup>()) a *= g->alpha();
    return a;
}

bool groupsAllowInput(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* g = o->getComponent<OpacityGroup>(); g && !g->interactable) return false;
    return true;
}

bool groupsBlockRaycasts(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* g = o->getComponent<OpacityGroup>(); g && !g->blocksRaycasts) return false;
    return true;
}

}  // namespace gloam::engine
