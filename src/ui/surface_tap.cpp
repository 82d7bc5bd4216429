/*
 * Looks the control bar up at each tap and calls only its first receiver component; with no bar or
 * no receiver, the tap is dropped.
 */
#include "ui/surface_tap.hpp"

#include "engine/engine.hpp"

namespace gloam::reading {

void forwardSurfaceTap() {
    engine::GameObject* bar = engine::Engine::get().find("Player_Menu");
    if (!bar) return;
    for (const auto& component : bar->components())
        if (auto* receiver = dynamic_cast<SurfaceTapReceiver*>(component.get())) {
            receiver->OnTapScreen();
            return;
        }
}

}  // namespace gloam::reading
