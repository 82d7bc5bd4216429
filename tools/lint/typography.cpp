/*
 * Searches English texts for straight quotes and warns about them; other languages are skipped at
 * the start of both checkEnglishQuotes overloads. One overload walks a story's sections and links,
 * the other a language file's slugs, and both hand each text to checkText. That takes the first
 * hit from findStraightQuote and shows it within an excerpt, so a text gets at most one warning
 * however many quotes it has.
 */
#include "lint/typography.hpp"

#include <algorithm>
#include <string>

namespace gloam::lint {
namespace {

bool englishText(const std::string& language) {
    return language == "English";
}

// A few characters either side of the quote, cut on whole UTF-8 characters.
std::string excerpt(std::string_view text, std::size_t at) {
    const auto continuation = [&](std::size_t i) {
        return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    };
    // Takes 20 bytes before the quote, the quote and 20 after: at 50 gives bytes 30 to 70. The
    // loops then widen the cut to character boundaries, so the message never holds half a
    // character.
    std::size_t from = at > 20 ? at - 20 : 0;
    while (continuation(from))
        --from;
    std::size_t to = std::min(text.size(), at + 21);
    while (continuation(to))
        ++to;
    std::string out(text.substr(from, to - from));
    // Keeps the warning on one line when the text around the quote has line breaks.
    for (char& c : out)
        if (c == '\n') c = ' ';
    return out;
}

void checkText(const std::string& file, int line, const std::string& where,
               const std::optional<std::string>& text, Report& report) {
    if (!text) return;
    const auto at = findStraightQuote(*text);
    if (!at) return;
    report.warning(file, line,
                   where + " shows a straight quote (" + (*text)[*at] + ") in \"" +
                       excerpt(*text, *at) + "\": English texts take “ ” ‘ ’ and ’");
}

}  // namespace

// Going byte by byte is sound in UTF-8, where an ASCII value never occurs inside a longer
// character. For [b="x"]it's the scan jumps from the bracket at 0 to its close at 6 and returns 9.
std::optional<std::size_t> findStraightQuote(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '[') {
            const std::size_t close = text.find(']', i);
            // An unclosed bracket ends the search, so quotes after it are not reported.
            if (close == std::string_view::npos) break;
            i = close;
        } else if (text[i] == '"' || text[i] == '\'') {
            return i;
        }
    }
    return std::nullopt;
}

void checkEnglishQuotes(const StoryDocument& doc, Report& report) {
    if (!englishText(doc.language)) return;
    // The index is needed for lineOf. Links are reported at their section's line and told apart by
    // a number counted from 1.
    for (std::size_t i = 0; i < doc.book->Episodes.size(); ++i) {
        const auto& episode = *doc.book->Episodes[i];
        const std::string where = "section '" + episode.number.value_or("") + "'";
        checkText(doc.file, doc.lineOf(i), where, episode.text, report);
        for (std::size_t l = 0; l < episode.links.size(); ++l)
            checkText(doc.file, doc.lineOf(i), where + ", link " + std::to_string(l + 1),
                      episode.links[l].text, report);
    }
}

void checkEnglishQuotes(const LanguageFile& file, Report& report) {
    if (!englishText(file.language)) return;
    for (const auto& slug : file.slugs->slugs) {
        const std::string name = slug.name.value_or("");
        const int line = file.lines.contains(name) ? file.lines.at(name) : 0;
        checkText(file.file, line, "slug '" + name + "'", slug.value, report);
    }
}

}  // namespace gloam::lint
