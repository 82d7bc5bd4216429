// Runs every check of the story lint over an assets folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "lint/readers.hpp"
#include "lint/report.hpp"

namespace gloam::lint {

struct Options {
    std::filesystem::path assets;
    int explore = 0;  // playthroughs per language and reader; 0 for none
    std::vector<ReaderKind> readers{ReaderKind::Random};
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> map;  // the English story graph
    // The folder whose Fonts/ holds the faces the texts are checked against; empty: `assets`.
    std::filesystem::path fonts;
    // Whether the folder is a whole game's assets, whose pictures, fonts and sounds are checked
    // too (not only its documents and language files).
    bool screenResources = false;
    // The languages to check, English first: it is the reference of the structure.
    std::vector<std::string> languages{"English", "French", "Bulgarian"};
};

// Checks the three languages' documents and language files. English is the reference of the
// structure; a language whose document is missing is reported.
Report lintAssets(const Options& options, std::ostream& summary);

}  // namespace gloam::lint
