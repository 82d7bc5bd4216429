/*
 * Decides which link a simulated reader follows and tallies how that reader's playthroughs ended.
 * chooseLink makes the decision; for the careful reader it weighs links with asksForWhatIsHeld and
 * statedCost. Chance comes in only through the index source the caller passes. ReaderFigures
 * gathers the results: record and noteCodewords add to its counters, and print works out the
 * shares from them.
 */
#include "lint/readers.hpp"

#include <algorithm>
#include <charconv>
#include <iomanip>
#include <limits>

namespace gloam::lint {
namespace {

// Indexed by the value of ReaderKind, so the order must match the enumeration. A kind added there
// needs its name at the same place here, or readerName would index past the end.
constexpr std::string_view kNames[] = {"random", "first", "careful"};

// An empty whole gives 0 instead of a division by zero, as when a reader has no wins to share out.
double percent(int part, int whole) {
    return whole > 0 ? 100.0 * part / whole : 0.0;
}

// The entries of a tally from the largest down, ties by id.
std::vector<std::pair<std::string, int>> largestFirst(const std::map<std::string, int>& tally) {
    std::vector<std::pair<std::string, int>> rows(tally.begin(), tally.end());
    // The map delivers its rows in id order, and a stable sort that compares only counts keeps
    // that order among ties.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return rows;
}

}  // namespace

std::string_view readerName(ReaderKind kind) {
    return kNames[static_cast<std::size_t>(kind)];
}

std::optional<ReaderKind> parseReaderKind(std::string_view name) {
    for (std::size_t k = 0; k < std::size(kNames); ++k)
        if (kNames[k] == name) return static_cast<ReaderKind>(k);
    return std::nullopt;
}

std::set<std::string> codewordSet(const std::string& stored) {
    std::set<std::string> words;
    for (std::size_t start = 0; start < stored.size();) {
        // A missing comma gives npos, which the minimum turns into the end of the text; start then
        // passes the end and the loop stops. Empty pieces, as in "a,,b", are dropped.
        const std::size_t cut = std::min(stored.find(',', start), stored.size());
        if (cut > start) words.insert(stored.substr(start, cut - start));
        start = cut + 1;
    }
    return words;
}

// Adds up all the costs in the caption, HP and Psych alike: "(lose 2 HP)" and "(lose 1 Psych)"
// together give 3.
int statedCost(std::string_view caption) {
    int total = 0;
    for (std::size_t at = caption.find("(lose "); at != std::string_view::npos;
         at = caption.find("(lose ", at + 1)) {
        // 6 is the length of "(lose ". Words instead of a number after it add nothing.
        const char* first = caption.data() + at + 6;
        int n = 0;
        const auto [end, ec] = std::from_chars(first, caption.data() + caption.size(), n);
        if (ec == std::errc() && end != first) total += n;
    }
    return total;
}

bool asksForWhatIsHeld(const OpenLink& link, const ReaderKnows& knows) {
    for (const auto& ask : link.requirements) {
        // The gun alone decides here; the parameters of this method are not looked at.
        if (ask.method == "CheckGunEmpty" && knows.items.contains("gun")) return true;
        const bool items = ask.method == "CheckItem" || ask.method == "CheckTwoItems";
        const bool words = ask.method == "CheckCodeWord";
        if (!items && !words) continue;
        // The last parameter is the must-have flag: 1 asks for the thing, 0 for its absence.
        if (ask.parameters.empty() || ask.parameters.back() != "1") continue;
        // Stops short of the flag at the end. One match is enough: a CheckTwoItems with "rope",
        // "lamp", "1" counts for a reader who holds just the lamp.
        for (std::size_t p = 0; p + 1 < ask.parameters.size(); ++p)
            if ((items ? knows.items : knows.codewords).contains(ask.parameters[p])) return true;
    }
    return false;
}

std::size_t chooseLink(ReaderKind kind, const std::vector<OpenLink>& links,
                       const ReaderKnows& knows, const RandomIndex& random) {
    // With fewer than two links there is nothing to choose, and no number is drawn from the random
    // source.
    if (links.size() < 2 || kind == ReaderKind::First) return 0;
    if (kind == ReaderKind::Random) return random(links.size());
    // Careful: narrow the candidates rule by rule, never to none.
    std::vector<std::size_t> pool;
    for (std::size_t i = 0; i < links.size(); ++i)
        if (!links[i].intoDeath) pool.push_back(i);
    // When every link leads into a death, all of them are candidates again.
    if (pool.empty())
        for (std::size_t i = 0; i < links.size(); ++i)
            pool.push_back(i);
    // Keeps the candidates that pass, unless none does; then the pool stays as it was. This is why
    // the pool is never empty at the final draw.
    auto narrow = [&](auto keep) {
        std::vector<std::size_t> kept;
        std::copy_if(pool.begin(), pool.end(), std::back_inserter(kept), keep);
        if (!kept.empty()) pool = std::move(kept);
    };
    narrow([&](std::size_t i) { return asksForWhatIsHeld(links[i], knows); });
    // Taken over the pool as it stands after the previous rule, so a cheaper link already dropped
    // does not count. With costs 2, 0, 0 left, the last two go on to the draw.
    int cheapest = std::numeric_limits<int>::max();
    for (std::size_t i : pool)
        cheapest = std::min(cheapest, statedCost(links[i].caption));
    narrow([&](std::size_t i) { return statedCost(links[i].caption) == cheapest; });
    // The draw is a position in the pool; the pool's entry is the position in `links`.
    return pool[random(pool.size())];
}

// Each call adds to exactly one of wins, deaths and unfinished, so the three sum to playthroughs.
// An ending that is neither "100" nor a death counts as unfinished.
void ReaderFigures::record(const std::optional<std::string>& ending, bool death,
                           const std::string& from) {
    ++playthroughs;
    if (!ending || (*ending != "100" && !death)) {
        ++unfinished;
        return;
    }
    if (*ending == "100") {
        ++wins;
        ++lastBeforeWin[from];
        return;
    }
    // The ending's id gives the cause, while the section tally below takes `from`, the section
    // before it.
    const std::string cause = *ending == "10" ? "HP" : *ending == "20" ? "Psych" : "story";
    ++deathsByCause[cause];
    ++deathsBySection[from];
}

void ReaderFigures::noteCodewords(const std::string& stored) {
    for (const auto& word : codewordSet(stored))
        ++codewordsHeld[word];
}

// Summed from the causes, so there is no separate total to keep in step.
int ReaderFigures::deaths() const {
    int n = 0;
    for (const auto& [cause, times] : deathsByCause)
        n += times;
    return n;
}

void ReaderFigures::print(std::ostream& out, std::string_view reader) const {
    // The stream belongs to the caller, so its number format is saved here and put back at the
    // end.
    const auto flags = out.flags();
    const auto precision = out.precision();
    out << std::fixed << std::setprecision(1);
    out << "  reader " << reader << ": " << playthroughs << " playthroughs, wins " << wins << " ("
        << percent(wins, playthroughs) << "%), deaths " << deaths() << " ("
        << percent(deaths(), playthroughs) << "%)";
    if (unfinished > 0) out << ", unfinished " << unfinished;
    out << '\n';
    out << "    deaths by cause:";
    // A fixed list, so a cause that never occurred still prints as 0; the map has no entry for it,
    // and at() would throw.
    for (const char* cause : {"HP", "Psych", "story"}) {
        const int n = deathsByCause.contains(cause) ? deathsByCause.at(cause) : 0;
        out << ' ' << cause << ' ' << n << " (" << percent(n, playthroughs) << "%)";
    }
    out << "\n    deaths by section (share of deaths):";
    for (const auto& [section, n] : largestFirst(deathsBySection))
        out << ' ' << section << ' ' << n << " (" << percent(n, deaths()) << "%)";
    out << "\n    last sections before 100 (share of wins):";
    for (const auto& [section, n] : largestFirst(lastBeforeWin))
        out << ' ' << section << ' ' << n << " (" << percent(n, wins) << "%)";
    out << "\n    codewords held at the end (share of playthroughs):";
    for (const auto& [word, n] : largestFirst(codewordsHeld))
        out << ' ' << word << ' ' << n << " (" << percent(n, playthroughs) << "%)";
    out << '\n';
    out.flags(flags);
    out.precision(precision);
}

}  // namespace gloam::lint
