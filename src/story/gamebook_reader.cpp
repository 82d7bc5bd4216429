#include "story/gamebook_reader.hpp"

#include <cstring>
#include <pugixml.hpp>
#include <vector>

#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "story/xml_records.hpp"

namespace gloam::content {
namespace {

// Each element's children are walked once, dispatching on the name. An element that may occur
// once is read from its first occurrence; elements and attributes of other names are ignored.
// Text nodes have an empty name, so the name is looked at before the kind of node.

bool named(const char* name, const char* wanted) {
    return name[0] == wanted[0] && std::strcmp(name, wanted) == 0;
}

bool isElement(const pugi::xml_node& node) {
    return node.type() == pugi::node_element;
}

// Moves the gathered items into a list of their exact size and empties the gathering list, whose
// room is kept for the next element.
template <typename T>
void moveInto(std::vector<T>& gathered, std::vector<T>& list) {
    if (gathered.empty()) return;
    list.reserve(gathered.size());
    for (auto& item : gathered)
        list.push_back(std::move(item));
    gathered.clear();
}

// Reads sections one after another. The items of each list are gathered in lists of the reader
// that keep their room, then moved into a list of the record allocated once at its size.
class SectionReader {
  public:
    EpisodePtr episode(const pugi::xml_node& node) {
        auto episode = std::make_shared<Episode>();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            const char* name = child.name();
            if (!name[0] || !isElement(child)) continue;
            if (named(name, "link"))
                links_.push_back(link(child));
            else if (named(name, "event"))
                events_.push_back(action<GamebookEvent>(child));
            else if (!episode->text && named(name, "text"))
                episode->text = textOf(child);
            else if (!episode->number && named(name, "number"))
                episode->number = textOf(child);
        }
        moveInto(links_, episode->links);
        moveInto(events_, episode->episodeEvents);
        return episode;
    }

  private:
    EpisodeLink link(const pugi::xml_node& node) {
        EpisodeLink link;
        if (const auto id = node.attribute("id")) link.id = id.value();
        if (const auto go = node.attribute("goto")) link.goTo = go.value();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            const char* name = child.name();
            if (!name[0] || !isElement(child)) continue;
            if (named(name, "requirement"))
                requirements_.push_back(action<Requirement>(child));
            else if (named(name, "event"))
                linkEvents_.push_back(action<GamebookEvent>(child));
            else if (!link.text && named(name, "text"))
                link.text = textOf(child);
        }
        moveInto(requirements_, link.requirements);
        moveInto(linkEvents_, link.linkEvents);
        return link;
    }

    template <typename Action>
    Action action(const pugi::xml_node& node) {
        Action action;
        bool method = false;
        bool parameters = false;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            const char* name = child.name();
            if (!method && named(name, "action") && isElement(child)) {
                action.method = textOf(child);
                method = true;
            } else if (!parameters && named(name, "parameters") && isElement(child)) {
                parameters = true;
                // Only "parameter" elements are parameters: white space, comments and other
                // elements between them are not.
                for (pugi::xml_node p = child.first_child(); p; p = p.next_sibling())
                    if (named(p.name(), "parameter") && isElement(p))
                        parameters_.push_back(textOf(p));
                moveInto(parameters_, action.methodParameters.parameters);
            }
        }
        return action;
    }

    std::vector<EpisodeLink> links_;
    std::vector<GamebookEvent> events_;
    std::vector<Requirement> requirements_;
    std::vector<GamebookEvent> linkEvents_;
    std::vector<std::string> parameters_;
};

}  // namespace

GamebookReadResult readGamebook(std::string xmlText) {
    pugi::xml_document doc;
    if (auto problem = parseDocument(xmlText, doc, "gamebook"))
        return {nullptr, std::move(problem->message), problem->offset};
    auto gamebook = std::make_unique<Gamebook>();
    SectionReader reader;
    for (pugi::xml_node child = doc.document_element().first_child(); child;
         child = child.next_sibling())
        if (named(child.name(), "episode") && isElement(child))
            gamebook->Episodes.push_back(reader.episode(child));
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
    return std::move(result.gamebook);
}

}  // namespace gloam::content
