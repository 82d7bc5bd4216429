// The layout of the character sheet screen ("GameSheet").
#pragma once

#include "engine/scene.hpp"

namespace gloam::dice {

void buildCharSheetScreen(engine::Scene& scene);

}  // namespace gloam::dice
