// The layout of the gallery screen ("Gallery").
#pragma once

#include "engine/scene.hpp"

namespace gloam::shell {

void buildGalleryScreen(engine::Scene& scene);

}  // namespace gloam::shell
