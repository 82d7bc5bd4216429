// Random playthroughs of a story through the real rules, to find what players can never reach
// and where they would be stranded.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "lint/documents.hpp"
#include "lint/readers.hpp"

namespace gloam::lint {

struct ExploreResult {
    int playthroughs = 0;
    std::map<std::string, int> endings;       // death section, "100", or "Main Menu"
    std::map<std::string, int> stranded;      // section id -> times every link was disabled
    std::set<std::string> reached;            // sections entered at least once
    std::set<std::string> routesToEnding;     // distinct paths that reached "100"
    std::set<std::string> lastStepsToEnding;  // sections a path came from into "100"
    int tooLong = 0;                          // playthroughs cut at the step limit
    ReaderFigures figures;                    // how the reader's playthroughs ended
};

// Plays N playthroughs of the document from a fresh character, the reader choosing among the
// enabled links, with random dice and random creation rolls, on an in-memory store.
ExploreResult explore(const StoryDocument& doc, int playthroughs, std::uint64_t seed,
                      ReaderKind reader = ReaderKind::Random);

void reportExploration(const StoryDocument& doc, const ExploreResult& result, Report& report);

}  // namespace gloam::lint
