// The long-lived holders that every screen carries; the first copy of each is kept for the
// whole run and later copies remove themselves.
#pragma once

#include "engine/scene.hpp"

namespace gloam::shell {

// Adds the gamebook holder with its character sheet, the language holder and the sound holder
// with its five sources. Put them first in a screen, so they start before its controller.
void addLongLivedHolders(engine::Scene& scene);

}  // namespace gloam::shell
