// JSON values for the automation dump and its readers: nlohmann's JSON with object members kept
// in the order they were set.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace gloam::engine {

using Json = nlohmann::ordered_json;

// The text of a value as the driver writes it: two spaces a level (one line when indent is
// negative); whole numbers without a fraction and other numbers to seven significant digits
// (layout units and seconds need no more); not-a-number and infinities as null; bytes that are
// not UTF-8 replaced by U+FFFD, so the text is always valid JSON.
std::string jsonText(const Json& value, int indent = 2);

}  // namespace gloam::engine
