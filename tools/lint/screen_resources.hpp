// The pictures, fonts and sounds the screens (text/resource_table.hpp) and the story use are in
// the assets, and can be used.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "lint/report.hpp"

namespace gloam::lint {

// One error per resource the screens or the story use (the story's section pictures in each of
// the languages given, and the items' pictures) that the assets folder lacks, or that the game
// cannot use: unreadable, or a picture larger than it decodes. A picture of a language is looked
// for in each of the languages given.
void checkScreenResources(const std::filesystem::path& assets,
                          const std::vector<std::string>& languages, Report& report);

}  // namespace gloam::lint
