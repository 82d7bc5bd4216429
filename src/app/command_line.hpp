// The game's command-line flags.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gloam::app {

struct CommandLine {
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> dataDir;
    bool headless = false;
    bool fullscreen = false;
    std::optional<std::string> script;  // a file, or "-" for standard input
    std::optional<std::uint64_t> seed;
    std::optional<std::string> scene;
    bool version = false;
    bool help = false;
};

struct ParseResult {
    std::optional<CommandLine> line;
    std::string error;  // set when line is none
};

ParseResult parseCommandLine(const std::vector<std::string>& args);

std::string usage();

}  // namespace gloam::app
