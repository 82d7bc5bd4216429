// The layout of the splash screen ("SplashScreen"): the logo over the night, and its
// animation named "Splash".
#pragma once

#include "engine/scene.hpp"
#include "engine/widgets.hpp"

namespace gloam::shell {

void buildSplashScreen(engine::Scene& scene);

// The logo's clip: a slow fade in, a moment held, a slow fade out.
engine::Animation::Clip splashClip();

}  // namespace gloam::shell
