/*
 * Measures the shown children, shares out spare height, then places them from the top down and,
 * when fitting, sizes the object. The shares depend on the whole stack's natural height, so
 * measuring finishes before placing starts. The total is kept for an enclosing stack, which reads
 * it through layoutHeight().
 */
#include "engine/widgets/vertical_layout_group.hpp"

#include <algorithm>
#include <vector>

#include "engine/engine.hpp"
#include "engine/widgets/layout_element.hpp"

namespace gloam::engine {

float VerticalLayoutGroup::childHeight(const GameObject& child, float width) const {
    // A preferred height of 0 counts as set. Otherwise the first component that reports a height
    // wins.
    if (auto* le = child.getComponent<LayoutElement>(); le && le->preferredHeight >= 0)
        return le->preferredHeight;
    for (const auto& c : child.components())
        if (auto h = c->layoutHeight(width)) return *h;
    return child.rect().height();
}

float VerticalLayoutGroup::arrange() {
    GameObject& o = gameObject();
    const float width = o.rect().width();
    struct Row {
        GameObject* child;
        float height;
        float flexible;
    };
    std::vector<Row> rows;
    float natural = paddingTop + paddingBottom;
    float flexible = 0;
    for (auto* child : o.children()) {
        if (!child->activeSelf()) continue;
        const auto* le = child->getComponent<LayoutElement>();
        if (le && le->ignoreLayout) continue;
        const float w =
            controlChildWidth ? width - paddingLeft - paddingRight : child->rect().width();
        const float share = le ? std::max(0.0f, le->flexibleHeight) : 0.0f;
        rows.push_back({child, childHeight(*child, w), share});
        natural += rows.back().height + (rows.size() > 1 ? spacing : 0);
        flexible += share;
    }
    if (!fitHeight && flexible > 0) {
        // With a height of 500, a natural height of 380 and flexible heights 1 and 2, the 120 left
        // over is split into 40 and 80. Children that overflow keep their heights.
        const float left = std::max(0.0f, o.rect().height() - natural);
        for (auto& row : rows)
            row.height += left * row.flexible / flexible;
    }
    float y = paddingTop;
    bool first = true;
    for (const auto& row : rows) {
        if (!first) y += spacing;
        first = false;
        auto& r = row.child->rect();
        if (controlChildWidth) {
            r.anchorMin.x = 0;
            r.anchorMax.x = 1;
            r.offsetMin.x = paddingLeft;
            r.offsetMax.x = -paddingRight;
        }
        // Both anchors sit on the top edge, so the offsets are distances below it, negative
        // because y grows upwards: a row of height 30 at y 10 gets -10 and -40.
        r.anchorMin.y = r.anchorMax.y = 1;
        r.offsetMax.y = -y;
        r.offsetMin.y = -(y + row.height);
        y += row.height;
    }
    const float total = y + paddingBottom;
    total_ = total;
    if (fitHeight) {
        auto& r = o.rect();
        const Engine* engine = Engine::current();
        const float parentHeight = o.parent() ? o.parent()->rect().height()
                                   : engine   ? engine->canvas().size.y
                                              : kCanvasHeight;
        // The size delta is added to the span between the anchors, so that span is taken off: a
        // total of 300 with anchors spanning half of a 400 parent needs 100.
        const float span = (r.anchorMax.y - r.anchorMin.y) * parentHeight;
        r.setSizeDelta({r.sizeDelta().x, total - span});
    }
    return total;
}

}  // namespace gloam::engine
