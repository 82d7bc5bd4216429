// The kinds of reader the explorer can play the story as, and the figures it keeps per kind.
// The choice sees only what a player sees at the foot of a section: the open links, where each
// leads, what it asks for and what its caption says it costs.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gloam::lint {

enum class ReaderKind {
    Random,   // any open link
    First,    // always the first open link
    Careful,  // shuns deaths, plays what it carries and knows, then the cheapest
};

std::string_view readerName(ReaderKind kind);
std::optional<ReaderKind> parseReaderKind(std::string_view name);

struct LinkAsk {
    std::string method;
    std::vector<std::string> parameters;
};

// One enabled link at the foot of a section, in the order shown.
struct OpenLink {
    std::string target;
    std::string caption;
    std::vector<LinkAsk> requirements;
    bool intoDeath = false;  // the target is itself a death section
};

struct ReaderKnows {
    std::set<std::string> items;
    std::set<std::string> codewords;
};

// The codewords of the save's list ("a,b,c"), each once.
std::set<std::string> codewordSet(const std::string& stored);

// A uniform index in [0, count): the explorer passes its one seeded source.
using RandomIndex = std::function<std::size_t(std::size_t count)>;

// The cost a caption states as "(lose N HP)" or "(lose N Psych)"; 0 when it states none.
int statedCost(std::string_view caption);

// Whether one of the link's requirements names an item carried or a codeword known (the gun's
// load check names the gun).
bool asksForWhatIsHeld(const OpenLink& link, const ReaderKnows& knows);

// The position in `links` (never empty) the reader takes.
std::size_t chooseLink(ReaderKind kind, const std::vector<OpenLink>& links,
                       const ReaderKnows& knows, const RandomIndex& random);

// How the playthroughs of one reader ended.
struct ReaderFigures {
    int playthroughs = 0;
    int wins = 0;
    std::map<std::string, int> deathsByCause;    // "HP", "Psych", "story"
    std::map<std::string, int> deathsBySection;  // the section the reader died in
    std::map<std::string, int> lastBeforeWin;    // the section a win came from into "100"
    int unfinished = 0;                          // stranded or cut at the step limit
    std::map<std::string, int> codewordsHeld;    // playthroughs that ended holding each codeword

    // One ending reached from `from`, the last section the reader was in: "100", a death
    // section (`death`), or none (an unfinished playthrough).
    void record(const std::optional<std::string>& ending, bool death, const std::string& from);
    // The codewords a playthrough ended with, as the save stores them ("a,b,c").
    void noteCodewords(const std::string& stored);
    int deaths() const;
    void print(std::ostream& out, std::string_view reader) const;
};

}  // namespace gloam::lint
