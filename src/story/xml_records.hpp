// What the story documents and the language files share when they are read from XML.
#pragma once

#include <cstddef>
#include <optional>
#include <pugixml.hpp>
#include <string>

namespace gloam::content {

// Why a document was refused, and where.
struct XmlProblem {
    std::string message;
    std::ptrdiff_t offset = -1;  // byte offset into the document's text; -1 when none applies
};

// How documents are parsed. White space is kept wherever it stands; an element's leading
// character data is kept on the element itself rather than in a node of its own (fewer nodes to
// build and walk); text outside the root is kept, so that it can be refused.
inline constexpr unsigned kXmlParseOptions =
    pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_embed_pcdata | pugi::parse_fragment;

// Parses the text in place (the buffer must outlive the document): references resolved,
// whitespace kept as written, also between child elements. Refuses what is not well-formed:
// a reference to an entity XML does not define itself, a bare '&', a second root element, text
// outside the root. Checks the root element's name. None on success.
std::optional<XmlProblem> parseDocument(std::string& buffer, pugi::xml_document& doc,
                                        const char* rootName);

// The whole text content of an element (character data and CDATA of every descendant, in
// document order), with references resolved and whitespace as written. Walks the tree without
// recursion, so any depth of nesting is read.
std::string textOf(const pugi::xml_node& node);

// 1-based line of a byte offset of a text; 0 for an offset of -1.
int lineAt(std::string_view text, std::ptrdiff_t offset);

}  // namespace gloam::content
