/*
 * Parses XML text, checks its root name and collects the text inside elements.
 */
#include "content/xml_records.hpp"

namespace gloam::content {

std::string parseDocument(std::string_view xmlText, pugi::xml_document& doc, const char* rootName) {
    // load_buffer copies the text, so the view need not outlive this call. White space alone is
    // kept only as an element's sole child; indentation between elements leaves no nodes.
    const auto parsed =
        doc.load_buffer(xmlText.data(), xmlText.size(),
                        pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!parsed)
        return std::string("not well-formed XML: ") + parsed.description() + " at byte " +
               std::to_string(parsed.offset);
    const auto root = doc.document_element();
    if (std::string_view(root.name()) != rootName)
        return "the root element is <" + std::string(root.name()) +
               ">, the document starts with <" + rootName + ">";
    return {};
}

// Recurses in document order: "a<b>c</b>d" inside the element gives "acd".
std::string textOf(const pugi::xml_node& node) {
    std::string text;
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (child.type() == pugi::node_element)
            text += textOf(child);
    }
    return text;
}

}  // namespace gloam::content
