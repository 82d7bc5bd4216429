// Shared by the engine's own files (frame, scene tree, layout pass, input routing, draw list);
// nothing outside src/engine/ includes it.
#pragma once

#include <vector>

#include "engine/engine.hpp"

namespace gloam::engine::internal {

// Components of the shown, not destroyed objects under top, in hierarchy order.
inline void collect(GameObject& top, std::vector<Component*>& out) {
    if (!top.activeSelf() || top.isDestroyed()) return;
    for (const auto& c : top.components())
        out.push_back(c.get());
    for (auto* child : top.children())
        collect(*child, out);
}

inline void collectAll(GameObject& top, std::vector<Component*>& out) {
    for (const auto& c : top.components())
        out.push_back(c.get());
    for (auto* child : top.children())
        collectAll(*child, out);
}

inline bool clipsChildren(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->clipsChildren()) return true;
    return false;
}

// The components of the shown objects under o, parents first or children first.
inline void collectShown(GameObject& o, std::vector<Component*>& out, bool postOrder) {
    if (!o.activeSelf()) return;
    if (!postOrder)
        for (const auto& c : o.components())
            out.push_back(c.get());
    for (auto* child : o.children())
        collectShown(*child, out, postOrder);
    if (postOrder)
        for (const auto& c : o.components())
            out.push_back(c.get());
}

}  // namespace gloam::engine::internal

namespace gloam::engine {

struct Engine::RoutineEntry {
    RoutineId id = 0;
    Component* owner = nullptr;
    Routine routine;
    Routine::Wait wait;
    bool dead = false;
    bool running = false;
};

}  // namespace gloam::engine
