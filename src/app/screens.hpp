// Every screen of the game, by name.
#pragma once

#include "engine/scene.hpp"

namespace gloam::shell {

void registerGameScreens(engine::ScreenRegistry& screens);

}  // namespace gloam::shell
