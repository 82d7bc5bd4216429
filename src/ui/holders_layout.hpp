// The long-lived holders that every screen carries; the first copy of each is kept for the
// whole run and later copies remove themselves.
#pragma once

#include "engine/scene.hpp"

namespace gloam::shell {

// Adds the gamebook holder with its character sheet and the shell's holders below. Put them
// first in a screen, so they start before its controller.
void addLongLivedHolders(engine::Scene& scene);

// The holders of the screens before the story: the language holder, the sound holder with its
// five sources and the back-key handler with its dialog helper and dialog template. The
// gamebook holder waits for the first screen that reads the story, so that it opens the
// document of the language chosen on the menu.
void addShellHolders(engine::Scene& scene);

}  // namespace gloam::shell
