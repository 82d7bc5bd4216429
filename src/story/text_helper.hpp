// The light markup of section texts and the credits: tags in square brackets become the rich-text
// tags in angle brackets, and the block tags [meta] and [end] become centred, italic passages
// framed by the separator picture.
#pragma once

#include <string>
#include <string_view>

namespace gloam::reading {

// Every occurrence of `from` in text, left to right, replaced by `to` (from must not be empty).
void replaceAll(std::string& text, std::string_view from, std::string_view to);

class TextHelper {
  public:
    // A fixed chain of whole-string replacements, case-sensitive: "[" and "]" to angle brackets,
    // then <meta>, </meta>, <end> and </end> to the separator-framed block (</end> is removed).
    static std::string ParseBBCode(std::string text);

    static constexpr std::string_view kBlockOpening =
        "\n<align=\"center\"><sprite=\"separator\" index=0>\n<i>";
    static constexpr std::string_view kBlockClosing =
        "</i>\n<sprite=\"separator\" index=0></align>\n";
};

}  // namespace gloam::reading
