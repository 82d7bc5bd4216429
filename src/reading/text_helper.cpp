/*
 * Turns bracket markup into angle-bracket tags by plain text replacement.
 */
#include "reading/text_helper.hpp"

namespace gloam::reading {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    std::size_t at = text.find(from);
    while (at != std::string::npos) {
        text.replace(at, from.size(), to);
        // The search resumes behind the inserted text, so a replacement that contains the pattern
        // cannot loop forever.
        at = text.find(from, at + to.size());
    }
}

std::string TextHelper::ParseBBCode(std::string text) {
    // Brackets are converted first because the later patterns are written with angle brackets.
    replaceAll(text, "[", "<");
    replaceAll(text, "]", ">");
    replaceAll(text, "<meta>", kBlockOpening);
    replaceAll(text, "</meta>", kBlockClosing);
    replaceAll(text, "<end>", kBlockOpening);
    replaceAll(text, "</end>", "");
    return text;
}

}  // namespace gloam::reading
