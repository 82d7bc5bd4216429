// Whether a packaged picture, font or sound can be used as the game would use it: a picture by
// its header (readable, and within the size the game decodes), a font and a sound by the
// signature of their format.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/resources.hpp"

namespace gloam::lint {

// Why the file cannot serve as a resource of that kind; none when it can.
std::optional<std::string> resourceFileProblem(const std::filesystem::path& file,
                                               engine::ResourceKind kind);

}  // namespace gloam::lint
