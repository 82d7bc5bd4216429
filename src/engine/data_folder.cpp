/*
 * Picks the folder for the game's files from an explicit choice or the environment, and proves a
 * folder writable by creating a file in it.
 */
#include "engine/data_folder.hpp"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace gloam::engine {

std::filesystem::path resolveDataFolder(const std::optional<std::filesystem::path>& override) {
    if (override && !override->empty()) return *override;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "gloamreach";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "gloamreach";
    return std::filesystem::current_path() / "gloamreach-data";
}

bool ensureWritableFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Judged by the result, because create_directories also returns false when the folder already
    // exists.
    if (!std::filesystem::is_directory(folder, ec)) return false;
    const auto probe = folder / ".write-probe";
    {
        // The inner scope closes the probe before it is removed; some systems refuse to delete an
        // open file.
        std::ofstream out(probe);
        if (!out) return false;
    }
    std::filesystem::remove(probe, ec);
    return true;
}

}  // namespace gloam::engine
