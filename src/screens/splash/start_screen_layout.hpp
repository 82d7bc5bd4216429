// The layout of the build's first screen ("Start").
#pragma once

#include "engine/scene.hpp"

namespace gloam::shell {

void buildStartScreen(engine::Scene& scene);

}  // namespace gloam::shell
