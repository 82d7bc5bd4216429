// The layout of the reading screen ("GameBook") and the help screen ("Help").
#pragma once

#include "engine/scene.hpp"

namespace gloam::reading {

void buildGameBookScreen(engine::Scene& scene);

}  // namespace gloam::reading
