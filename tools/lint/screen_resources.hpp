// The pictures, fonts and sounds the screens use (text/resource_table.hpp) are in the assets.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "lint/report.hpp"

namespace gloam::lint {

// One error per resource the assets folder lacks; a picture of a language is looked for in each
// of the languages given.
void checkScreenResources(const std::filesystem::path& assets,
                          const std::vector<std::string>& languages, Report& report);

}  // namespace gloam::lint
