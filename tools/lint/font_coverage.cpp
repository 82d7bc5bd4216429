/*
 * Tallies the characters a document uses and holds each against the character sets of the faces it
 * is drawn with. checkFontCoverage drives the work: charactersOf parses the XML, walks its nodes
 * and decodes their UTF-8, and the FaceShelf passed in supplies the faces' sets. The shelf is the
 * state that outlives a call, so documents checked with the same shelf share the faces already
 * read. Findings go into the caller's Report.
 */
#include "lint/font_coverage.hpp"

#include <algorithm>
#include <cstdio>
#include <pugixml.hpp>

#include "story/xml_records.hpp"
#include "text/font_choices.hpp"
#include "text/resource_table.hpp"

namespace gloam::lint {
namespace {

// Every language's faces: PT Serif for the text, with the bold and bold italic faces the font
// library takes for the markup's styles, PT Sans for headings and buttons.
const char* const kCommonFaces[] = {
    text::res::kSerif,          text::res::kSerifItalic,    "Fonts/PTSerif-Bold",
    "Fonts/PTSerif-BoldItalic", text::res::kDisplayRegular, text::res::kDisplay,
};

struct Use {
    std::size_t offset = 0;  // of the first use
    int times = 0;
};

// Decodes UTF-8; false at the first malformed sequence.
template <typename Each>
bool forEachCodePoint(std::string_view text, Each each) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length: 0xE2 >> 4 is 14, so three bytes. A
        // continuation byte in lead position, such as 0x80, fits no pattern and gets 0.
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        // The length is tested against the end of the text here, so the loop below can index the
        // continuation bytes without a check of its own.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return false;
        // The shifted mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. For C3 A9 that leaves 3, and 3 << 6 | 0x29 gives U+00E9.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            c = c << 6 | (next & 0x3F);
        }
        each(c, i);
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// Encodes the code point back to UTF-8, so a finding shows the character beside its number. U+20AC
// takes the three-byte branch and becomes E2 82 AC.
std::string describe(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    std::string utf8;
    if (c < 0x80) {
        utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
        utf8 += static_cast<char>(0xC0 | (c >> 6));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | (c >> 18));
        utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
    return "'" + utf8 + "' (" + code + ")";
}

// Every character of the document's text nodes and attribute values, with its first use.
std::map<char32_t, Use> charactersOf(const std::string& text, std::optional<std::size_t>& bad) {
    std::map<char32_t, Use> used;
    pugi::xml_document xml;
    if (!xml.load_buffer(text.data(), text.size())) return used;  // the loader reports it
    // `at` is the offset of the node the value belongs to, so all characters of one value share
    // it, however many lines the value spans.
    auto take = [&](std::string_view value, std::size_t at) {
        const bool ok = forEachCodePoint(value, [&](char32_t c, std::size_t) {
            if (c < 0x20) return;  // line breaks and tabs draw nothing
            Use& use = used[c];
            // The count is 0 only at the first sight of a character; later uses raise it and leave
            // the offset alone.
            if (use.times++ == 0) use.offset = at;
        });
        // Only the first malformed value is kept. What was decoded before the break stays in the
        // tally.
        if (!ok && !bad) bad = at;
    };
    // pugixml calls for_each on the nodes depth first, in document order, which is what makes the
    // first offset recorded the first use.
    struct Walker : pugi::xml_tree_walker {
        decltype(take)& onText;
        explicit Walker(decltype(take)& f) : onText(f) {}
        bool for_each(pugi::xml_node& node) override {
            // pugixml gives offsets for nodes but not for attributes, so an attribute's characters
            // are placed at their element.
            const auto at = static_cast<std::size_t>(node.offset_debug());
            if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
                onText(node.value(), at);
            for (const auto& attribute : node.attributes())
                onText(attribute.value(), at);
            return true;
        }
    } walker(take);
    xml.traverse(walker);
    return used;
}

}  // namespace

std::vector<std::string> facesOf(const std::string& language) {
    std::vector<std::string> faces(std::begin(kCommonFaces), std::end(kCommonFaces));
    // A language's own faces for labels and rich texts (French: Kelly Slab).
    for (const auto kind : {text::TextKind::Plain, text::TextKind::Rich}) {
        // A face already in the list is not added again; otherwise a finding would name it twice.
        const std::string face(text::faceFor(language, kind));
        if (!face.empty() && std::find(faces.begin(), faces.end(), face) == faces.end())
            faces.push_back(face);
    }
    return faces;
}

// A face that could not be read is stored as an empty optional. Later calls find that entry and
// return null without touching the disk or reporting again.
const FontCharacters* FaceShelf::characters(const std::string& face, Report& report) {
    if (const auto it = faces_.find(face); it != faces_.end())
        return it->second ? &*it->second : nullptr;
    const auto file = root_ / (face + ".ttf");
    // With an error code the test does not throw; a path that cannot be queried counts as missing.
    std::error_code ec;
    std::optional<FontCharacters> read;
    if (!std::filesystem::is_regular_file(file, ec)) {
        report.error(file.string(), 0, "missing: the face " + face + " is not there");
    } else {
        auto result = readCmapFile(file);
        if (result.characters)
            read = std::move(result.characters);
        else
            report.error(file.string(), 0, "the face's characters cannot be read: " + result.error);
    }
    // The pointer handed out refers into the map. std::map does not move its elements on
    // insertion, so it stays valid while further faces are added, for as long as the shelf lives.
    const auto& slot = faces_.emplace(face, std::move(read)).first->second;
    return slot ? &*slot : nullptr;
}

void checkFontCoverage(const std::string& file, const std::string& text,
                       const std::vector<std::string>& faces, FaceShelf& shelf, Report& report) {
    std::optional<std::size_t> bad;
    const auto used = charactersOf(text, bad);
    if (bad) report.error(file, content::lineAt(text, *bad), "text that is not valid UTF-8");
    // Faces without a character set are left out here. The shelf has reported them, and counting
    // them would make every character look lacking.
    std::vector<std::pair<std::string, const FontCharacters*>> shelved;
    for (const std::string& face : faces)
        if (const FontCharacters* characters = shelf.characters(face, report))
            shelved.emplace_back(face, characters);
    // One finding per character, naming all the faces that lack it. The map's order makes findings
    // follow code points, not lines.
    for (const auto& [c, use] : used) {
        std::string lacking;
        for (const auto& [face, characters] : shelved)
            if (!characters->has(c)) lacking += (lacking.empty() ? "" : ", ") + face;
        if (lacking.empty()) continue;
        report.error(file, content::lineAt(text, use.offset),
                     describe(c) + " is not in " + lacking + " (used " + std::to_string(use.times) +
                         (use.times == 1 ? " time" : " times") +
                         "): rebuild the fonts (assets-src/fonts/build_fonts.sh) or write "
                         "another character");
    }
}

}  // namespace gloam::lint
