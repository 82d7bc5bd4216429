/*
 * Writes a story as a Graphviz digraph in two passes over the book: first a node for each numbered
 * section, then an edge for each link with a target. Sections without a number are left out of
 * both passes, since the number is the node's identifier. Names and attribute values taken from
 * the story go through quoted, and actions are spelled as calls by describe.
 */
#include "lint/story_map.hpp"

#include "story/info.hpp"

namespace gloam::lint {
namespace {

// Escapes quotes and backslashes, so that story text cannot end the DOT string early: say "hi"
// becomes "say \"hi\"".
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string describe(const content::UserInteraction& action) {
    std::string out = action.method + "(";
    for (std::size_t i = 0; i < action.methodParameters.parameters.size(); ++i)
        out += (i ? ", " : "") + action.methodParameters.parameters[i];
    return out + ")";
}

}  // namespace

void writeStoryMap(const StoryDocument& doc, std::ostream& out) {
    // Null when the story's language has no section pictures, hence the test before each use.
    const auto* pictures = content::Info::SECTION_IMAGES().find(doc.language);
    out << "digraph story {\n  rankdir=LR;\n  node [shape=box, style=rounded, fontname=\"PT "
           "Sans\"];\n";
    for (const auto& episode : doc.book->Episodes) {
        if (!episode->number) continue;
        const std::string& id = *episode->number;
        std::string label = id;
        std::string style = "rounded";
        std::string color = "black";
        // The first dice check alone goes into the label; the break leaves out later ones.
        for (const auto& e : episode->episodeEvents)
            if (e.method == "RollAbility" || e.method == "SaveThrow") {
                label += "\\n" + describe(e);
                style = "rounded,bold";
                break;
            }
        if (pictures && pictures->contains(id)) label += "\\n[" + *pictures->find(id) + "]";
        // Replaces the bold style of a dice check, though its label stays. Death is tested first,
        // so it would win over the ending. With the filled style and no fillcolor, Graphviz fills
        // the node with color.
        if (content::Info::isDeathSection(id)) {
            style = "filled";
            color = "#8C1C13";
        } else if (id == "100") {
            style = "filled";
            color = "#7FA36B";
        }
        out << "  " << quoted(id) << " [label=" << quoted(label) << ", style=" << quoted(style)
            << ", color=" << quoted(color) << "];\n";
    }
    for (const auto& episode : doc.book->Episodes) {
        if (!episode->number) continue;
        for (const auto& link : episode->links) {
            // A link without a target has no edge to draw. A target that has no node above still
            // appears, as Graphviz creates it with the default attributes.
            if (!link.goTo) continue;
            std::string label;
            for (const auto& r : link.requirements)
                label += (label.empty() ? "" : "\\n") + describe(r);
            out << "  " << quoted(*episode->number) << " -> " << quoted(*link.goTo);
            if (!label.empty()) out << " [label=" << quoted(label) << ", fontsize=9]";
            out << ";\n";
        }
    }
    out << "}\n";
}

}  // namespace gloam::lint
