#include "app/command_line.hpp"

#include <charconv>

namespace gloam::app {

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const char* flag) -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            (void)flag;
            return args[++i];
        };
        auto missing = [&](const std::string& flag) {
            return ParseResult{std::nullopt, flag + " needs a value"};
        };
        if (arg == "--assets") {
            auto v = value("--assets");
            if (!v) return missing(arg);
            line.assets = *v;
        } else if (arg == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) return missing(arg);
            line.dataDir = *v;
        } else if (arg == "--script") {
            auto v = value("--script");
            if (!v) return missing(arg);
            line.script = *v;
        } else if (arg == "--scene") {
            auto v = value("--scene");
            if (!v) return missing(arg);
            line.scene = *v;
        } else if (arg == "--seed") {
            auto v = value("--seed");
            if (!v) return missing(arg);
            std::uint64_t seed = 0;
            const auto* end = v->data() + v->size();
            const auto [ptr, ec] = std::from_chars(v->data(), end, seed);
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
    return {line, {}};
}

std::string usage() {
    return "usage: gloamreach [options]\n"
           "  --assets DIR     read the packaged resources from DIR\n"
           "  --data-dir DIR   keep saves and the log in DIR\n"
           "  --fullscreen     start in full screen (F11 toggles)\n"
           "  --headless       run without a window (with --script)\n"
           "  --script FILE    run the automation commands of FILE ('-': standard input)\n"
           "  --seed N         make every random draw reproducible\n"
           "  --scene NAME     open the screen NAME directly\n"
           "  --version        print the version and exit\n";
}

}  // namespace gloam::app
