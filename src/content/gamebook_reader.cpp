#include "content/gamebook_reader.hpp"

#include <pugixml.hpp>

#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace gloam::content {
namespace {

// The whole text content of an element, with references resolved and whitespace as written.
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

std::optional<std::string> optionalChildText(const pugi::xml_node& parent, const char* name) {
    const auto child = parent.child(name);
    if (!child) return std::nullopt;
    return textOf(child);
}

template <typename Action>
Action readAction(const pugi::xml_node& node) {
    Action action;
    if (const auto method = node.child("action")) action.method = textOf(method);
    if (const auto parameters = node.child("parameters"))
        for (const auto& p : parameters.children("parameter"))
            action.methodParameters.parameters.push_back(textOf(p));
    return action;
}

EpisodeLink readLink(const pugi::xml_node& node) {
    EpisodeLink link;
    if (const auto id = node.attribute("id")) link.id = id.value();
    if (const auto go = node.attribute("goto")) link.goTo = go.value();
    link.text = optionalChildText(node, "text");
    for (const auto& r : node.children("requirement"))
        link.requirements.push_back(readAction<Requirement>(r));
    for (const auto& e : node.children("event"))
        link.linkEvents.push_back(readAction<GamebookEvent>(e));
    return link;
}

EpisodePtr readEpisode(const pugi::xml_node& node) {
    auto episode = std::make_shared<Episode>();
    episode->text = optionalChildText(node, "text");
    episode->number = optionalChildText(node, "number");
    for (const auto& l : node.children("link"))
        episode->links.push_back(readLink(l));
    for (const auto& e : node.children("event"))
        episode->episodeEvents.push_back(readAction<GamebookEvent>(e));
    return episode;
}

}  // namespace

GamebookReadResult readGamebook(std::string_view xmlText) {
    pugi::xml_document doc;
    // Default settings keep whitespace-only text as the document has it inside elements that
    // hold text, and resolve character and entity references.
    const auto parsed =
        doc.load_buffer(xmlText.data(), xmlText.size(),
                        pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!parsed)
        return {nullptr, std::string("not well-formed XML: ") + parsed.description() + " at byte " +
                             std::to_string(parsed.offset)};
    const auto root = doc.document_element();
    if (std::string_view(root.name()) != "gamebook")
        return {nullptr, "the root element is <" + std::string(root.name()) +
                             ">, a gamebook document starts with <gamebook>"};
    auto gamebook = std::make_unique<Gamebook>();
    for (const auto& e : root.children("episode"))
        gamebook->Episodes.push_back(readEpisode(e));
    return {std::move(gamebook), {}};
}

std::unique_ptr<Gamebook> loadGamebookResource(const std::string& resourcePath) {
    const auto text = engine::Resources::readText(resourcePath);
    if (!text) {
        engine::Log::error("the gamebook '" + resourcePath + "' could not be loaded");
        return nullptr;
    }
    auto result = readGamebook(*text);
    if (!result.gamebook)
        engine::Log::error("the gamebook '" + resourcePath +
                           "' could not be loaded: " + result.error);
    return std::move(result.gamebook);
}

}  // namespace gloam::content
