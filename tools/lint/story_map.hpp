// The story graph for Graphviz.
#pragma once

#include <ostream>

#include "lint/documents.hpp"

namespace gloam::lint {

// Deaths, the ending, dice checks and pictured sections are marked; link requirements are
// the edge labels.
void writeStoryMap(const StoryDocument& doc, std::ostream& out);

}  // namespace gloam::lint
