// The dice check panel of the reading screen, as a template the screen copies.
#pragma once

#include "engine/game_object.hpp"

namespace gloam::dice {

// A hidden panel template under the parent, with its die container template beside it.
engine::GameObject& addDicePanelTemplate(engine::GameObject& parent);

}  // namespace gloam::dice
