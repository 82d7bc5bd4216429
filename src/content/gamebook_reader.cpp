#include "content/gamebook_reader.hpp"

#include "content/xml_records.hpp"

#include <pugixml.hpp>

#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace gloam::content {
namespace {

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
    if (auto error = parseDocument(xmlText, doc, "gamebook"); !error.empty())
        return {nullptr, error};
    const auto root = doc.document_element();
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
