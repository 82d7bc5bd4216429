// The layout of character creation ("GameCreation").
#pragma once

#include "engine/scene.hpp"

namespace gloam::dice {

void buildCreationScreen(engine::Scene& scene);

}  // namespace gloam::dice
