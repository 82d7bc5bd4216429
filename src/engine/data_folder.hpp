// The folder where saves and the log live.
#pragma once

#include <filesystem>
#include <optional>

namespace gloam::engine {

// --data-dir when given, else $XDG_DATA_HOME/gloamreach, else ~/.local/share/gloamreach.
std::filesystem::path resolveDataFolder(const std::optional<std::filesystem::path>& override);

// Creates the folder (and its parents); false when it cannot be made or written.
bool ensureWritableFolder(const std::filesystem::path& folder);

}  // namespace gloam::engine
