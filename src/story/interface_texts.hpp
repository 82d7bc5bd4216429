// The rules name texts of the interface (the game's name, the bullets a shot wastes), whose
// language lives in the layer above the story: whoever builds a session hands it a lookup.
#pragma once

#include <functional>
#include <string>

namespace gloam::story {

// The text of a slug in the interface's current language; an empty lookup gives "".
using TextLookup = std::function<std::string(const std::string& slugName)>;

}  // namespace gloam::story
