/*
 * Turns gamebook XML into Gamebook records. loadGamebookResource fetches the text and logs
 * failures; readGamebook parses it and walks the root's children, calling readEpisode, which calls
 * readLink, and both use readAction for requirements and events. The readers keep no shared state:
 * each one builds its record from a single node and returns it.
 */
#include "content/gamebook_reader.hpp"

#include <cstring>
#include <pugixml.hpp>

#include "content/xml_records.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace gloam::content {
namespace {

// Each element's children are walked once, dispatching on the name. An element that may occur
// once is read from its first occurrence; elements and attributes of other names are ignored.

bool named(const pugi::xml_node& node, const char* name) {
    return std::strcmp(node.name(), name) == 0;
}

// Requirements and events have the same shape, one method name and a list of parameters, so one
// template fills either type.
template <typename Action>
Action readAction(const pugi::xml_node& node) {
    Action action;
    bool method = false;
    bool parameters = false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        // The flag, not the stored text, marks the element as read: an empty first "action" still
        // counts, and a later one is ignored.
        if (!method && named(child, "action")) {
            action.method = textOf(child);
            method = true;
        } else if (!parameters && named(child, "parameters")) {
            parameters = true;
            auto& list = action.methodParameters.parameters;
            // Only "parameter" elements are parameters: white space, comments and other
            // elements between them are not.
            for (pugi::xml_node p = child.first_child(); p; p = p.next_sibling())
                if (p.type() == pugi::node_element && named(p, "parameter"))
                    list.push_back(textOf(p));
        }
    }
    return action;
}

EpisodeLink readLink(const pugi::xml_node& node) {
    EpisodeLink link;
    // A missing attribute leaves the field at its default, while one written as id="" stores an
    // empty string.
    if (const auto id = node.attribute("id")) link.id = id.value();
    if (const auto go = node.attribute("goto")) link.goTo = go.value();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const char* name = child.name();
        if (!std::strcmp(name, "requirement"))
            link.requirements.push_back(readAction<Requirement>(child));
        else if (!std::strcmp(name, "event"))
            link.linkEvents.push_back(readAction<GamebookEvent>(child));
        else if (!link.text && !std::strcmp(name, "text"))
            link.text = textOf(child);
    }
    return link;
}

// Links and events may repeat and keep document order, while text and number are taken once. An
// empty first "text" still sets the field, so a second one cannot replace it.
EpisodePtr readEpisode(const pugi::xml_node& node) {
    auto episode = std::make_shared<Episode>();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const char* name = child.name();
        if (!std::strcmp(name, "link"))
            episode->links.push_back(readLink(child));
        else if (!std::strcmp(name, "event"))
            episode->episodeEvents.push_back(readAction<GamebookEvent>(child));
        else if (!episode->text && !std::strcmp(name, "text"))
            episode->text = textOf(child);
        else if (!episode->number && !std::strcmp(name, "number"))
            episode->number = textOf(child);
    }
    return episode;
}

}  // namespace

GamebookReadResult readGamebook(std::string xmlText) {
    pugi::xml_document doc;
    if (auto problem = parseDocument(xmlText, doc, "gamebook"))
        return {nullptr, std::move(problem->message), problem->offset};
    // A root without any "episode" children is not an error: the result is a Gamebook with no
    // episodes.
    auto gamebook = std::make_unique<Gamebook>();
    for (pugi::xml_node child = doc.document_element().first_child(); child;
         child = child.next_sibling())
        if (child.type() == pugi::node_element && named(child, "episode"))
            gamebook->Episodes.push_back(readEpisode(child));
    // Runs after the loop, when Episodes is complete.
    gamebook->indexSections();
    return {std::move(gamebook), {}, -1};
}

std::unique_ptr<Gamebook> loadGamebookResource(const std::string& resourcePath) {
    auto text = engine::Resources::readText(resourcePath);
    if (!text) {
        engine::Log::error("the gamebook '" + resourcePath + "' could not be loaded");
        return nullptr;
    }
    auto result = readGamebook(std::move(*text));
    if (!result.gamebook)
        engine::Log::error("the gamebook '" + resourcePath +
                           "' could not be loaded: " + result.error);
    // The explicit move is needed: a member of a local is not moved implicitly on return, and a
    // unique_ptr cannot be copied.
    return std::move(result.gamebook);
}

}  // namespace gloam::content
