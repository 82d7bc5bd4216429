#include "engine/widgets/vertical_layout_group.hpp"

#include "engine/widgets/layout_element.hpp"

namespace gloam::engine {

float VerticalLayoutGroup::childHeight(const GameObject& child, float width) const {
    if (auto* le = child.getComponent<LayoutElement>(); le && le->preferredHeight >= 0)
        return le->preferredHeight;
    for (const auto& c : child.components())
        if (auto h = c->layoutHeight(width)) return *h;
    return child.rect().height();
}

float VerticalLayoutGroup::arrange() {
    GameObject& o = gameObject();
    const float width = o.rect().width();
    float y = paddingTop;
    bool first = true;
    for (auto* child : o.children()) {
        if (!child->activeSelf()) continue;
        if (auto* le = child->getComponent<LayoutElement>(); le && le->ignoreLayout) continue;
        if (!first) y += spacing;
        first = false;
        auto& r = child->rect();
        const float w = controlChildWidth ? width - paddingLeft - paddingRight : r.width();
        const float h = childHeight(*child, w);
        if (controlChildWidth) {
            r.anchorMin.x = 0;
            r.anchorMax.x = 1;
            r.offsetMin.x = paddingLeft;
            r.offsetMax.x = -paddingRight;
        }
        r.anchorMin.y = r.anchorMax.y = 1;
        r.offsetMax.y = -y;
        r.offsetMin.y = -(y + h);
        y += h;
    }
    const float total = y + paddingBottom;
    total_ = total;
    if (fitHeight) {
        auto& r = o.rect();
        const float parentHeight = o.parent() ? o.parent()->rect().height() : kCanvasHeight;
        const float span = (r.anchorMax.y - r.anchorMin.y) * parentHeight;
        r.setSizeDelta({r.sizeDelta().x, total - span});
    }
    return total;
}

}  // namespace gloam::engine
