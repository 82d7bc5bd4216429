// gloamreach-lint [--assets DIR] [--fonts DIR] [--explore N] [--reader KINDS] [--seed N] [--map FILE.dot]
#include <charconv>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "lint/lint.hpp"

namespace {

// Accepts the text only if all of it is one decimal number. "12x" stops at the x, short of the
// end, and is refused; so are an empty text, a minus sign and a number too large for 64 bits.
bool parseCount(const char* text, std::uint64_t& out) {
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}

// Empty pieces are kept: "a,,b" gives three entries, and an empty list gives one empty entry. The
// loop runs up to and including the end so that a trailing comma yields its empty piece.
std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> out;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t cut = list.find(',', start);
        out.push_back(list.substr(start, cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    return out;
}

// The result becomes the exit status: 2 for a bad command line, apart from the 1 that means errors
// were found.
int usage() {
    std::cerr << "usage: gloamreach-lint [--assets DIR] [--fonts DIR] [--explore N] [--seed N]\n"
                 "                       [--map FILE.dot] [--languages English,French,Bulgarian]\n"
                 "                       [--story-only] [--reader random,first,careful]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    gloam::engine::Log::setStderr(false);
    gloam::lint::Options options;
    // Defaults are set before the arguments are read, so that options can override them.
    options.assets = gloam::engine::Resources::defaultRoot();
    options.screenResources = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option without its value, or with a number that does not parse, fails its own branch
        // and falls through the chain to the usage text.
        const bool hasValue = i + 1 < argc;
        std::uint64_t number = 0;
        if (arg == "--assets" && hasValue) {
            options.assets = argv[++i];
        } else if (arg == "--fonts" && hasValue) {
            options.fonts = argv[++i];
        } else if (arg == "--explore" && hasValue && parseCount(argv[i + 1], number)) {
            options.explore = static_cast<int>(number);
            // The condition only looked ahead at the value, so it is stepped over here.
            ++i;
        } else if (arg == "--seed" && hasValue && parseCount(argv[i + 1], number)) {
            options.seed = number;
            ++i;
        } else if (arg == "--languages" && hasValue) {
            options.languages = split(argv[++i]);
        } else if (arg == "--reader" && hasValue) {
            // The list replaces the default reader instead of adding to it; if the option is
            // repeated, the last one counts.
            options.readers.clear();
            for (const auto& name : split(argv[++i])) {
                const auto kind = gloam::lint::parseReaderKind(name);
                if (!kind) {
                    std::cerr << "gloamreach-lint: unknown reader '" << name
                              << "' (random, first or careful)\n";
                    return usage();
                }
                options.readers.push_back(*kind);
            }
        } else if (arg == "--story-only") {
            options.screenResources = false;
        } else if (arg == "--map" && hasValue) {
            options.map = argv[++i];
        } else {
            return usage();
        }
    }
    const auto report = gloam::lint::lintAssets(options, std::cout);
    report.print(std::cout);
    std::cout << report.errors() << " errors, " << report.warnings() << " warnings, "
              << report.notes() << " notes\n";
    // Warnings and notes alone still exit with 0.
    return report.errors() > 0 ? 1 : 0;
}
