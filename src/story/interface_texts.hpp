// The rules name one text of the interface (the bullets a shot wastes), whose language lives in
// the layer above the story: the holder of the language answers it here.
#pragma once

#include <string>

namespace gloam::story {

using TextLookup = std::string (*)(const std::string& slugName);

// Null: every text is "".
void setTextLookup(TextLookup lookup);
// The text of that slug in the interface's current language; "" without a lookup.
std::string interfaceText(const std::string& slugName);

}  // namespace gloam::story
