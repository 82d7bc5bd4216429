/*
 * Turns the argument list into a CommandLine or into one error message, and prints the help text.
 * The parser and the flag table are separate: parseCommandLine compares against its own literals,
 * while usage and flagTable read kFlags, so a new flag needs both a branch and a row. The short
 * form -h is accepted by the parser alone. Nothing here prints or exits; the caller does that with
 * the result.
 */
#include "app/command_line.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/numbers.hpp"

namespace gloam::app {
namespace {

constexpr std::array kFlags{
    FlagInfo{"--assets", "DIR",
             "read the packaged resources from DIR (default: the data folder installed beside "
             "the program, else the source tree's assets/)"},
    FlagInfo{"--data-dir", "DIR", "keep saves and the log in DIR"},
    FlagInfo{"--fullscreen", "", "start in full screen (F11 switches)"},
    FlagInfo{"--headless", "", "run without a window"},
    FlagInfo{"--script", "FILE", "run the automation commands of FILE (- for standard input)"},
    FlagInfo{"--seed", "N", "make every random draw reproducible"},
    FlagInfo{"--scene", "NAME", "open the screen NAME directly"},
    FlagInfo{"--screen", "WIDTHxHEIGHT@RATIO",
             "lay out on a screen of WIDTH x HEIGHT CSS px at RATIO device pixels a px (headless "
             "runs only; without it the canvas is 1080 x 1920 units)"},
    FlagInfo{"--version", "", "print the version and exit"},
    FlagInfo{"--help", "", "print this list of flags and exit"},
};

// The largest screen and ratio a run may emulate (a 16K display, a dense phone).
constexpr float kLargestScreenPx = 16384;
// Both limits are inclusive: a width of 16384 or a ratio of 8 still passes.
constexpr float kLargestRatio = 8;

// "412x915@2.625"; none for anything else, or for sizes out of range.
std::optional<EmulatedScreen> parseScreen(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    float values[3] = {};
    const char separators[3] = {'x', '@', '\0'};
    for (int i = 0; i < 3; ++i) {
        const auto [next, ec] = gloam::engine::fromChars(p, end, values[i]);
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // numbers; a test for <= 0 would let NaN through.
        if (ec != std::errc() || !(values[i] > 0)) return std::nullopt;
        p = next;
        if (i < 2) {
            // The end is tested before the character is read, so a text cut short, such as
            // 412x915, is refused without reading past it.
            if (p == end || *p != separators[i]) return std::nullopt;
            ++p;
        }
    }
    // Anything after the ratio refuses the whole text, as in 412x915@2x.
    if (p != end) return std::nullopt;
    EmulatedScreen screen{values[0], values[1], values[2]};
    if (screen.width > kLargestScreenPx || screen.height > kLargestScreenPx ||
        screen.ratio > kLargestRatio)
        return std::nullopt;
    return screen;
}

}  // namespace

// The span views a constant with static storage, so it stays valid for the whole run.
std::span<const FlagInfo> flagTable() {
    return kFlags;
}

// Reads from left to right and stops at the first wrong argument, even if --help follows it. A
// flag given twice keeps its last value. The program's own name must already be removed from args.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty value is no value: `--data-dir ''` must not quietly mean the default folder
        // (the player's real save).
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size() || args[i + 1].empty()) return std::nullopt;
            // Moving the loop's own index consumes the value: for --seed 7 --headless it goes from
            // 0 to 1, and the loop continues at 2.
            return args[++i];
        };
        auto missing = [&](const std::string& flag) {
            return ParseResult{std::nullopt, flag + " needs a value"};
        };
        if (arg == "--assets") {
            auto v = value();
            if (!v) return missing(arg);
            line.assets = *v;
        } else if (arg == "--data-dir") {
            auto v = value();
            if (!v) return missing(arg);
            line.dataDir = *v;
        } else if (arg == "--script") {
            auto v = value();
            if (!v) return missing(arg);
            line.script = *v;
        } else if (arg == "--scene") {
            auto v = value();
            if (!v) return missing(arg);
            line.scene = *v;
        } else if (arg == "--screen") {
            auto v = value();
            if (!v) return missing(arg);
            line.screen = parseScreen(*v);
            if (!line.screen)
                return {std::nullopt,
                        "--screen takes WIDTHxHEIGHT@RATIO in CSS px and device pixels a px "
                        "(412x915@2.625), not '" +
                            *v + "'"};
        } else if (arg == "--seed") {
            auto v = value();
            if (!v) return missing(arg);
            std::uint64_t seed = 0;
            const auto* end = v->data() + v->size();
            const auto [ptr, ec] = std::from_chars(v->data(), end, seed);
            // The whole text must be one unsigned 64-bit number: -1, 12x and a number too large
            // are all refused.
            if (ec != std::errc() || ptr != end)
                return {std::nullopt, "--seed takes a whole number, not '" + *v + "'"};
            line.seed = seed;
        } else if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--fullscreen") {
            line.fullscreen = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else {
            return {std::nullopt, "unknown argument '" + arg + "'"};
        }
    }
    // Checked after the loop because flags come in any order. A script counts as headless here, as
    // it does in main.
    if (line.screen && !line.headless && !line.script)
        return {std::nullopt,
                "--screen is for headless runs: add --headless or --script (a window follows "
                "its own screen)"};
    return {line, {}};
}

std::string usage() {
    std::string text =
        "Usage: gloamreach [OPTION]...\n"
        "Gloamreach, a horror gamebook: read, choose, roll the dice, survive.\n\n"
        "Options:\n";
    for (const FlagInfo& flag : kFlags) {
        std::string left = "  " + std::string(flag.name);
        if (!flag.value.empty()) left += " " + std::string(flag.value);
        // Meanings start at column 20, or two spaces after a longer flag: --headless with its
        // indent takes 12 characters and is padded to 20, while the --screen row takes 29 and
        // grows to 31.
        left.resize(std::max<std::size_t>(left.size() + 2, 20), ' ');
        text += left + std::string(flag.meaning) + "\n";
    }
    return text;
}

}  // namespace gloam::app
