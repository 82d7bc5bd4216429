// English texts show typographic quotes and apostrophes (“ ” ‘ ’), as French and Bulgarian do.
#pragma once

#include <optional>
#include <string_view>

#include "lint/documents.hpp"

namespace gloam::lint {

// The first straight quote (" or ') a reader would see in the text: square-bracket markup such as
// [align="left"] is not shown and does not count. Its byte offset, or none.
std::optional<std::size_t> findStraightQuote(std::string_view text);

// A warning for every English section text, link caption and slug that shows a straight quote.
void checkEnglishQuotes(const StoryDocument& doc, Report& report);
void checkEnglishQuotes(const LanguageFile& file, Report& report);

}  // namespace gloam::lint
