// The game's command-line flags.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gloam::app {

// A screen emulated by a headless run: its size in CSS px and its device pixel ratio.
struct EmulatedScreen {
    float width = 0;
    float height = 0;
    float ratio = 1;
};

struct CommandLine {
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> dataDir;
    bool headless = false;
    bool fullscreen = false;
    std::optional<std::string> script;  // a file, or "-" for standard input
    std::optional<std::uint64_t> seed;
    std::optional<std::string> scene;
    std::optional<EmulatedScreen> screen;
    bool version = false;
    bool help = false;
};

// One row of the flag table: the single source of the usage text, the README's table (a test
// compares them) and the manual page (made from the usage text at build time).
struct FlagInfo {
    std::string_view name;     // "--assets"
    std::string_view value;    // "DIR", or empty for a switch
    std::string_view meaning;  // one line
};

std::span<const FlagInfo> flagTable();

struct ParseResult {
    std::optional<CommandLine> line;
    std::string error;  // set when line is none
};

ParseResult parseCommandLine(const std::vector<std::string>& args);

// "usage: ..." and one line a flag.
std::string usage();

}  // namespace gloam::app
