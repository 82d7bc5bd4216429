/*
 * Compares what the engine offers with what a story calls. One pass over the book gathers the
 * method names in section events, link requirements and link events, plus the damage kinds given
 * to the random damage. The engine's own tables are then walked in order, and the entries absent
 * from those sets become the result, which noteUnusedRules reports as notes.
 */
#include "lint/rules_used.hpp"

#include <set>

#include "story/character_sheet.hpp"
#include "story/operation_table.hpp"

namespace gloam::lint {
namespace {

// An operation a story action can name for its effect: a requirement, an event or a dice check.
bool storyRule(const character::Operation& op) {
    // The two dice checks are admitted by name, whatever their result kind.
    return op.result == character::ResultKind::Truth ||
           op.result == character::ResultKind::Nothing || op.name == "RollAbility" ||
           op.name == "SaveThrow";
}

}  // namespace

std::vector<std::string> unusedRules(const StoryDocument& doc) {
    std::set<std::string> methods;
    std::set<std::string> damageKinds;
    auto collect = [&](const auto& actions) {
        for (const auto& a : actions) {
            methods.insert(a.method);
            // The kind is the second of exactly two parameters: a call with "1d5" there marks 1d5
            // as used, while a call with another count marks just its method.
            const auto& p = a.methodParameters.parameters;
            if (a.method == "ChangeStatsAtRandom" && p.size() == 2) damageKinds.insert(p[1]);
        }
    };
    for (const auto& episode : doc.book->Episodes) {
        collect(episode->episodeEvents);
        for (const auto& link : episode->links) {
            collect(link.requirements);
            collect(link.linkEvents);
        }
    }
    std::vector<std::string> unused;
    for (const auto& op : character::operationTable())
        if (storyRule(op) && !methods.contains(std::string(op.name))) unused.emplace_back(op.name);
    for (const auto kind : character::CharacterSheet::kDamageKinds)
        if (!damageKinds.contains(std::string(kind)))
            unused.push_back("damage kind " + std::string(kind));
    return unused;
}

void noteUnusedRules(const StoryDocument& doc, Report& report) {
    for (const auto& rule : unusedRules(doc))
        report.note(doc.file, 0, "the story never uses the rule " + rule);
}

}  // namespace gloam::lint
