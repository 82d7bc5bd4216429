/*
 * Refuses a document that is not well-formed XML before anything reads its records, and afterwards
 * gives back the text of elements and the line of an offset. parseDocument runs three stages on
 * one buffer: a scan for undefined references, the parse in place, and a check of the top-level
 * nodes. The scan has to come first, because pugixml leaves a reference it doesn't know in the
 * text without an error, and because its in-place parse overwrites the buffer. Every offset
 * reported counts bytes of the text as it was before parsing.
 */
#include "story/xml_records.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace gloam::content {
namespace {

// Zero, most control characters, the surrogates D800 to DFFF, and FFFE and FFFF fall outside these
// ranges, so "&#0;" and "&#xD800;" are refused although their digits are sound.
bool isXmlChar(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Setting bit 0x20 folds upper case onto lower, so 'B' and 'b' both give 11. The result is
    // meaningful only for a character isHexDigit has accepted.
    return (c | 0x20) - 'a' + 10;
}

// Whether text[at], an '&', starts a reference that XML defines without a declaration: one of
// the five named entities or a character reference to a character XML allows.
bool startsDefinedReference(std::string_view text, std::size_t at) {
    // An '&' at the very end leaves an empty rest, which fails every test below.
    const std::string_view rest = text.substr(at + 1);
    // The semicolon is part of each name, so "&amp" without one isn't accepted; the match is
    // case-sensitive too.
    for (const std::string_view name : {"amp;", "lt;", "gt;", "quot;", "apos;"})
        if (rest.starts_with(name)) return true;
    if (!rest.starts_with('#')) return false;
    // Only a small x marks hexadecimal: in "&#X41;" the X is taken for a missing decimal digit and
    // the reference is refused.
    const bool hex = rest.size() > 1 && rest[1] == 'x';
    std::size_t i = hex ? 2 : 1;
    const std::size_t first = i;
    std::uint32_t code = 0;
    for (; i < rest.size() && (hex ? isHexDigit(rest[i]) : (rest[i] >= '0' && rest[i] <= '9'));
         ++i) {
        // "&#x41;" goes 4, then 4 * 16 + 1 = 65.
        code = code * (hex ? 16 : 10) +
               static_cast<std::uint32_t>(hex ? hexValue(rest[i]) : rest[i] - '0');
        // Tested after each digit, so the value never passes 0x10FFFF by more than one step and
        // can't wrap round to a valid code. Leading zeros cost nothing, however many there are.
        if (code > 0x10FFFF) return false;
    }
    // At least one digit and the closing semicolon are required, so "&#;" and an unfinished "&#65"
    // both fail.
    return i > first && i < rest.size() && rest[i] == ';' && isXmlChar(code);
}

// Expects an '&' that startsDefinedReference has turned down, and only words the reason: "&nbsp;"
// is reported as an undeclared entity, "&#0;" as naming no character, and "& " or "&;" as a bare
// '&'.
std::string describeReference(std::string_view text, std::size_t at) {
    // The search for the semicolon gives up after 40 bytes, which keeps a stray '&' in a long run
    // of text from filling the message.
    std::size_t end = at + 1;
    while (end < text.size() && end - at < 40 && text[end] != ';' && text[end] != '<' &&
           text[end] != '&' && !std::isspace(static_cast<unsigned char>(text[end])))
        ++end;
    if (end < text.size() && text[end] == ';' && end > at + 1) {
        const std::string ref(text.substr(at, end - at + 1));
        if (text[at + 1] == '#') return "the character reference " + ref + " names no character";
        return "the entity " + ref +
               " is not declared (XML itself defines only &amp; &lt; &gt; &quot; &apos;, and "
               "declarations in a DOCTYPE are not read; write a character as &#NNNN;)";
    }
    return "an '&' that starts no reference (write &amp;)";
}

// The first misplaced '&' among the character data and attribute values of the text (CDATA,
// comments and the like may hold any '&'), or none.
std::optional<XmlProblem> findUndefinedReference(const std::string& text) {
    // Most documents hold only well-formed references; only a suspicious one pays for the
    // second, exact parse.
    bool suspicious = false;
    for (const char* p = static_cast<const char*>(std::memchr(text.data(), '&', text.size()));
         p && !suspicious;
         p = static_cast<const char*>(
             std::memchr(p + 1, '&', text.size() - static_cast<std::size_t>(p + 1 - text.data()))))
        suspicious = !startsDefinedReference(text, static_cast<std::size_t>(p - text.data()));
    if (!suspicious) return std::nullopt;

    // Parsed raw (references, line ends and attribute whitespace untouched), so that every value
    // stands at its own offset of the text.
    std::string copy = text;
    // The parser writes terminators into the copy only. The references are judged against the
    // untouched text, at the same offsets.
    pugi::xml_document raw;
    if (!raw.load_buffer_inplace(copy.data(), copy.size(),
                                 pugi::parse_cdata | pugi::parse_ws_pcdata | pugi::parse_fragment,
                                 pugi::encoding_utf8))
        return std::nullopt;  // the real parse reports what is wrong
    const auto check = [&](const char* value) -> std::optional<XmlProblem> {
        // An empty value may point at a constant of pugixml's own instead of into the copy, and
        // the subtraction below would then mean nothing.
        if (!*value) return std::nullopt;
        const std::size_t base = static_cast<std::size_t>(value - copy.data());
        const std::string_view v(value);
        for (std::size_t at = v.find('&'); at != std::string_view::npos; at = v.find('&', at + 1))
            if (!startsDefinedReference(text, base + at))
                return XmlProblem{describeReference(text, base + at),
                                  static_cast<std::ptrdiff_t>(base + at)};
        return std::nullopt;
    };
    // Visits elements and texts in document order, attributes before children, so the problem
    // returned is the earliest. Without parse_embed_pcdata each run of text is a node of its own,
    // and CDATA nodes match neither branch.
    for (pugi::xml_node node = raw.first_child(); node;) {
        if (node.type() == pugi::node_pcdata) {
            if (auto problem = check(node.value())) return problem;
        } else if (node.type() == pugi::node_element) {
            for (const auto& attribute : node.attributes())
                if (auto problem = check(attribute.value())) return problem;
            if (node.first_child()) {
                node = node.first_child();
                continue;
            }
        }
        // Climbs to the nearest ancestor with a following sibling; past the document node the
        // handle becomes null and the walk ends.
        while (node && !node.next_sibling())
            node = node.parent();
        if (node) node = node.next_sibling();
    }
    return std::nullopt;
}

// std::isspace would also take vertical tab and form feed, which XML doesn't count as white space.
bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Offset of the first character of the text that is not white space, or -1 when it is all white
// space.
std::ptrdiff_t firstWordAt(const pugi::xml_node& text) {
    const char* value = text.value();
    for (std::ptrdiff_t i = 0; value[i]; ++i)
        if (!isXmlSpace(value[i])) return text.offset_debug() + i;
    return -1;
}

// Offset of an element's '<'.
std::ptrdiff_t tagAt(const pugi::xml_node& element) {
    // pugixml gives the offset of the element's name, one byte after the '<'. An offset of -1, for
    // none, passes through unchanged.
    const std::ptrdiff_t name = element.offset_debug();
    return name > 0 ? name - 1 : name;
}

XmlProblem notWellFormed(std::string what, std::ptrdiff_t offset) {
    std::string message = "not well-formed XML: " + what;
    if (offset >= 0) message += " at byte " + std::to_string(offset);
    return {std::move(message), offset};
}

}  // namespace

std::optional<XmlProblem> parseDocument(std::string& buffer, pugi::xml_document& doc,
                                        const char* rootName) {
    // The scan's wording gets the same prefix and byte position here as the parser's own errors.
    if (auto problem = findUndefinedReference(buffer))
        return notWellFormed(std::move(problem->message), problem->offset);
    const auto parsed = doc.load_buffer_inplace(buffer.data(), buffer.size(), kXmlParseOptions,
                                                pugi::encoding_utf8);
    // With parse_fragment pugixml accepts a document that has no element at all, which is why the
    // root is looked for separately below.
    if (!parsed) return notWellFormed(parsed.description(), parsed.offset);
    pugi::xml_node root;
    for (const auto& node : doc.children()) {
        // CDATA outside the root is refused even when blank, whereas ordinary white space there is
        // let through.
        if (node.type() == pugi::node_cdata)
            return notWellFormed("text outside the root element", node.offset_debug());
        if (node.type() == pugi::node_pcdata) {
            if (const auto at = firstWordAt(node); at >= 0)
                return notWellFormed("text outside the root element", at);
            continue;
        }
        if (node.type() != pugi::node_element) continue;
        if (root)
            return notWellFormed("a second root element <" + std::string(node.name()) +
                                     "> after <" + root.name() + ">",
                                 tagAt(node));
        root = node;
    }
    if (!root) return notWellFormed("no root element", -1);
    if (std::string_view(root.name()) != rootName)
        return XmlProblem{"the root element is <" + std::string(root.name()) +
                              ">, the document starts with <" + rootName + ">",
                          tagAt(root)};
    return std::nullopt;
}

std::string textOf(const pugi::xml_node& node) {
    // An element's value is its leading character data; the rest follows in its children.
    pugi::xml_node child = node.first_child();
    // With no children, the embedded leading text is the whole content; an empty element gives "".
    if (!child) return node.value();
    const auto isText = [](const pugi::xml_node& n) {
        return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
    };
    std::string text = node.value();
    // Depth first, in document order, by the tree's own links: no recursion, no stack.
    while (child) {
        if (isText(child)) {
            text += child.value();
        } else if (child.type() == pugi::node_element) {
            // A nested element's own leading text comes before its children: "<v>a<b>c</b>d</v>"
            // yields a from the node, c here and d from the text node after b, so "acd".
            text += child.value();
            if (child.first_child()) {
                child = child.first_child();
                continue;
            }
        }
        // The climb stops at the starting element, so text of its following siblings is never
        // read.
        while (child != node && !child.next_sibling())
            child = child.parent();
        if (child == node) break;
        child = child.next_sibling();
    }
    return text;
}

int lineAt(std::string_view text, std::ptrdiff_t offset) {
    if (offset < 0) return 0;
    const std::size_t end = std::min(static_cast<std::size_t>(offset), text.size());
    int line = 1;
    for (std::size_t i = 0; i < end; ++i)
        line += text[i] == '\n' ? 1 : 0;
    return line;
}

}  // namespace gloam::content
