// What the story documents and the language files share when they are read from XML.
#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace gloam::content {

// Parses the text with the reader's default settings (references resolved, whitespace kept as
// written) and checks the root element; "" on success, else the reason.
std::string parseDocument(std::string_view xmlText, pugi::xml_document& doc, const char* rootName);

// The whole text content of an element, with references resolved and whitespace as written.
std::string textOf(const pugi::xml_node& node);

}  // namespace gloam::content
