// Every screen of the game, by name.
#pragma once

#include "engine/scene.hpp"
#include "ui/services.hpp"

namespace gloam::shell {

// Each screen is handed the services as it is built; without them (a test's engine) the
// gamebook holder builds its own.
void registerGameScreens(engine::ScreenRegistry& screens, ui::Services* services = nullptr);

}  // namespace gloam::shell
