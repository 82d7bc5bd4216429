#include "story/text_helper.hpp"

namespace gloam::reading {
namespace {

// The block tag whose name follows an opening bracket at text[at], with the length of the whole
// tag, brackets included. The brackets of a block tag may be square or angle ones, in any mix:
// the square ones are turned into angle ones before the block tags are looked for.
struct BlockTag {
    std::string_view replacement;
    std::size_t length = 0;
};

BlockTag blockTagAt(std::string_view text, std::size_t at) {
    static constexpr struct {
        std::string_view name;
        std::string_view replacement;
    } kTags[] = {{"meta", TextHelper::kBlockOpening},
                 {"/meta", TextHelper::kBlockClosing},
                 {"end", TextHelper::kBlockOpening},
                 {"/end", ""}};
    const std::string_view rest = text.substr(at + 1);
    for (const auto& tag : kTags) {
        if (!rest.starts_with(tag.name) || rest.size() <= tag.name.size()) continue;
        const char close = rest[tag.name.size()];
        if (close == ']' || close == '>') return {tag.replacement, tag.name.size() + 2};
    }
    return {};
}

}  // namespace

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    std::size_t at = text.find(from);
    if (at == std::string::npos) return;
    std::string out;
    out.reserve(text.size() + (to.size() > from.size() ? text.size() / 4 : 0));
    std::size_t done = 0;
    for (; at != std::string::npos; at = text.find(from, done)) {
        out.append(text, done, at - done);
        out.append(to);
        done = at + from.size();
    }
    out.append(text, done);
    text = std::move(out);
}

std::string TextHelper::ParseBBCode(std::string text) {
    // One pass: each bracket becomes an angle bracket, and a block tag, however its brackets are
    // written, becomes its separator-framed passage.
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t done = 0;  // text before this is in out
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '[' && c != ']' && c != '<') continue;
        out.append(text, done, i - done);
        done = i + 1;
        if (const BlockTag tag = c == ']' ? BlockTag{} : blockTagAt(text, i); tag.length) {
            out.append(tag.replacement);
            done = i + tag.length;
            i = done - 1;
        } else {
            out.push_back(c == ']' ? '>' : '<');
        }
    }
    out.append(text, done);
    return out;
}

}  // namespace gloam::reading
