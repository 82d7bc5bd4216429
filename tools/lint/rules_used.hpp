// Which rules of the engine a story never uses: the actions, the requirements and the damage
// kinds of the random damage. A book that leaves one unused gets a note, not a warning.
#pragma once

#include <string>
#include <vector>

#include "lint/documents.hpp"

namespace gloam::lint {

// The names of the rules the document never uses, in the rules' own order ("ChangeStats",
// "damage kind 1d5", ...). Queries for the screens do not count.
std::vector<std::string> unusedRules(const StoryDocument& doc);

void noteUnusedRules(const StoryDocument& doc, Report& report);

}  // namespace gloam::lint
