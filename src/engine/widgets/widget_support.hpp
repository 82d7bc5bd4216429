// What the widgets share: telling the engine that the drawing changed, colours as text.
#pragma once

#include <string>

#include "engine/geometry.hpp"

namespace gloam::engine {

// The running engine lays out and draws the next frame again.
void markWidgetChanged();
// "#RRGGBBAA", for the automation dump.
std::string hexColor(Color c);

}  // namespace gloam::engine
