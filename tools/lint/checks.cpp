/*
 * Checks story documents and language files and collects what it finds in a Report, carrying on
 * after a finding wherever the rest can still be judged. checkStory looks at each section's
 * actions, links and markup, then at the sections the rules depend on, and last walks the links to
 * find sections no player can reach. checkSameStructure holds a translation against a reference
 * story, position by position. checkLanguageFile holds a file's slugs against the vocabulary and,
 * when a story is given, against the codewords and the help section it uses. Findings carry the
 * line of their section or slug, or 0 where there is none to point at.
 */
#include "lint/checks.hpp"

#include <algorithm>
#include <deque>
#include <regex>
#include <set>

#include "lint/typography.hpp"
#include "story/character_sheet.hpp"
#include "story/info.hpp"
#include "story/item_manager.hpp"
#include "story/operation_table.hpp"
#include "story/persistent_storage.hpp"
#include "text/slug_vocabulary.hpp"

namespace gloam::lint {
namespace {

using content::Episode;
using content::UserInteraction;

// The comparison is exact, so a name in different case does not match.
template <typename Range>
bool oneOf(const Range& range, const std::string& value) {
    return std::find(range.begin(), range.end(), value) != range.end();
}

// Built from the catalogue on the first call and kept for the rest of the run, so the returned
// reference stays valid.
const std::set<std::string>& itemNames() {
    static const std::set<std::string> names = [] {
        std::set<std::string> out;
        for (const auto& item : character::kItemCatalogue)
            out.insert(item.name);
        return out;
    }();
    return names;
}

// Looks at the operation's name alone; its parameters do not matter here.
bool hasAction(const std::vector<content::GamebookEvent>& events, const std::string& method) {
    return std::any_of(events.begin(), events.end(),
                       [&](const auto& e) { return e.method == method; });
}

// Writes an action as a call for the messages: method M with parameters a and b becomes "M(a, b)",
// and one without parameters "M()".
std::string describe(const UserInteraction& action) {
    std::string out = action.method + "(";
    for (std::size_t i = 0; i < action.methodParameters.parameters.size(); ++i) {
        if (i) out += ", ";
        out += action.methodParameters.parameters[i];
    }
    return out + ")";
}

// An action names an operation of the rules, with the right parameters.
void checkAction(const StoryDocument& doc, std::size_t index, const std::string& where,
                 const UserInteraction& action, bool requirement, Report& report) {
    // Actions have no line of their own here; their findings point to the section that holds them,
    // and the subject text tells which link or action is meant.
    const int line = doc.lineOf(index);
    const auto* op = character::findOperation(action.method);
    const std::string subject = where + ": " + describe(action);
    // Without a known operation there are no roles to check the parameters against, so nothing
    // more can be said about this action.
    if (!op) {
        report.error(doc.file, line, subject + " names no rules operation");
        return;
    }
    const auto& params = action.methodParameters.parameters;
    // This has to come before the loop below and must return on a mismatch: the loop uses each
    // parameter's position as an index into the operation's roles.
    if (params.size() != op->parameterCount()) {
        report.error(doc.file, line,
                     subject + " takes " + std::to_string(op->parameterCount()) +
                         " parameters, not " + std::to_string(params.size()));
        return;
    }
    // Only operations with a truth result can decide whether a link is open. There is no return
    // here, so faulty parameters of the same action are reported as well.
    if (requirement && op->result != character::ResultKind::Truth)
        report.error(doc.file, line, subject + " gives no truth and cannot be a requirement");
    using character::CharacterSheet;
    using character::ParameterRole;
    for (std::size_t i = 0; i < params.size(); ++i) {
        const std::string& p = params[i];
        const std::string which = "parameter " + std::to_string(i + 1) + " '" + p + "'";
        // The role at the same position decides what a parameter may be.
        switch (op->roles[i]) {
            case ParameterRole::Stat:
                // An unknown statistic is an error in any operation. A known one outside
                // kMirrorStatNames is fine for the three operations named here and draws a warning
                // in the others, since it would be read as 0 there.
                if (!oneOf(CharacterSheet::kStatNames, p))
                    report.error(doc.file, line, subject + ": " + which + " is no statistic");
                else if (action.method != "CheckStats" && action.method != "ChangeStats" &&
                         action.method != "ChangeStatsAtRandom" &&
                         !oneOf(CharacterSheet::kMirrorStatNames, p))
                    report.warning(doc.file, line,
                                   subject + ": " + which + " always reads 0 in this operation");
                break;
            case ParameterRole::Number:
                // parseNumber is the rules' own parser and reports bad input by throwing, so the
                // check accepts just what the rules would accept. The result is dropped; only the
                // failure counts.
                try {
                    character::parseNumber(p, "parameter");
                } catch (const character::RuleFailure&) {
                    report.error(doc.file, line, subject + ": " + which + " is not a number");
                }
                break;
            case ParameterRole::Comparison:
                if (!oneOf(CharacterSheet::kComparisonWords, p))
                    report.error(doc.file, line,
                                 subject + ": " + which + " is neither 'greater' nor 'less'");
                break;
            case ParameterRole::DamageKind:
                if (!oneOf(CharacterSheet::kDamageKinds, p))
                    report.error(doc.file, line, subject + ": " + which + " is no damage kind");
                break;
            case ParameterRole::Item:
                if (!itemNames().contains(p))
                    report.error(doc.file, line,
                                 subject + ": " + which + " is no item of the catalogue");
                break;
            case ParameterRole::Codeword:
                // Comma and hash separate the records of the save, so a codeword holding either
                // could not be read back as one word. An empty one is refused too.
                if (p.empty() || p.find(',') != std::string::npos ||
                    p.find('#') != std::string::npos)
                    report.error(doc.file, line,
                                 subject + ": " + which + " cannot be stored as a codeword");
                break;
            case ParameterRole::Section:
                // Must be a real section of this story. The special targets that a link's goto may
                // name get no exception here.
                if (!doc.indexOf(p))
                    report.error(doc.file, line, subject + ": " + which + " names no section");
                break;
            // The value may be anything, but the parameter still has to be present because the
            // count was checked above.
            case ParameterRole::Ignored:
                break;
        }
    }
}

// Square-bracket tags the renderer and the markup conversion understand.
bool knownTag(const std::string& tag) {
    // Static, so the pattern is compiled once and not for every tag. The first half takes plain
    // opening and closing tags such as "b" or "/color", the second half tags with a value.
    // "color=#A0B1C2" and "size=12" pass; "color=red" and "size=1.5" do not, because colours need
    // six or eight hex digits and sizes whole numbers.
    static const std::regex known(
        R"re(^/?(b|i|u|s|meta|end|br|align|color|size)$|^(align=("(left|center|right)"|left|center|right)|color=#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?|size=[0-9]+|sprite=("[^"]+"|[A-Za-z_]+)( index=[0-9]+)?)$)re");
    return std::regex_match(tag, known);
}

// The section must have a number, which is read without a check; checkStory skips sections that
// lack one before it gets here.
void checkMarkup(const StoryDocument& doc, std::size_t index, const Episode& episode,
                 Report& report) {
    const int line = doc.lineOf(index);
    const std::string& id = *episode.number;
    if (!episode.text) {
        report.error(doc.file, line, "section '" + id + "' has no text");
        return;
    }
    const std::string& text = *episode.text;
    // The search goes on one character after the '[' and not after the ']', so a bracket inside a
    // tag is looked at too. In "[b[i]" the first tag read is "b[i", which draws a warning, and the
    // second is "i", which is known.
    for (std::size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1)) {
        const std::size_t close = text.find(']', at);
        // No ']' follows this point, so none follows any later '[' either; one warning covers them
        // all.
        if (close == std::string::npos) {
            report.warning(doc.file, line, "section '" + id + "': a '[' is never closed");
            break;
        }
        // Cuts out what stands between the brackets: for "[b]" at position 5 the close is at 7,
        // which gives one character from position 6.
        const std::string tag = text.substr(at + 1, close - at - 1);
        if (!knownTag(tag))
            report.warning(doc.file, line,
                           "section '" + id + "': unknown markup tag [" + tag + "]");
    }
    // The placeholder needs a random damage among the section's own events. One in a link's events
    // does not count.
    if (text.find("###X###") != std::string::npos &&
        !hasAction(episode.episodeEvents, "ChangeStatsAtRandom"))
        report.error(doc.file, line,
                     "section '" + id + "' shows ###X### but its own events take no random damage");
    if (text.find("###GUNSHOT###") != std::string::npos &&
        !hasAction(episode.episodeEvents, "WasteBullets"))
        report.error(
            doc.file, line,
            "section '" + id + "' shows ###GUNSHOT### but its own events waste no bullets");
}

// Walks the links breadth first and returns every section id it meets, the start included.
// Requirements are ignored, so a link that few heroes can take still counts as a way. The result
// is empty if the start is no section.
std::set<std::string> reachableFrom(const StoryDocument& doc, const std::string& start) {
    std::set<std::string> seen;
    std::deque<std::string> queue;
    // Only ids that name a section ever enter the queue, here and at the end of the loop, so the
    // lookup by id below can be used without a null check.
    if (doc.indexOf(start)) queue.push_back(start);
    while (!queue.empty()) {
        const std::string id = queue.front();
        queue.pop_front();
        // An id can be queued more than once before its first visit, when several sections link to
        // it. The failed insert drops the repeats, which also ends loops in the story.
        if (!seen.insert(id).second) continue;
        const auto episode = doc.book->getEpisodeById(id);
        for (const auto& link : episode->links) {
            if (!link.goTo) continue;
            std::string target = *link.goTo;
            if (target == kCharacterCreation) target = "1";  // character creation goes on at "1"
            // The main menu is no section, so a path ends there.
            if (target == kMainMenu || seen.contains(target)) continue;
            // Targets that do not exist are passed over quietly; checkStory reports them at the
            // link itself.
            if (doc.indexOf(target)) queue.push_back(target);
        }
    }
    return seen;
}

void checkFixedSections(const StoryDocument& doc, Report& report) {
    // Returns the section, or reports it as missing and returns null. The callers then skip the
    // checks on its content, so a missing section does not draw further complaints about its links
    // or events.
    auto need = [&](const std::string& id) -> const Episode* {
        const auto index = doc.indexOf(id);
        if (!index) {
            report.error(doc.file, 0, "the story needs a section '" + id + "'");
            return nullptr;
        }
        return doc.book->Episodes[*index].get();
    };
    if (const Episode* intro = need(doc.introId)) {
        // goTo is optional and is compared as a whole: an empty one equals no target, so links
        // without a goto need no separate test.
        const bool toCreation =
            std::any_of(intro->links.begin(), intro->links.end(),
                        [](const auto& l) { return l.goTo == kCharacterCreation; });
        if (!toCreation)
            report.error(
                doc.file, doc.lineOf(*doc.indexOf(doc.introId)),
                "the intro section '" + doc.introId + "' must lead to \"Character Creation\"");
    }
    // The numbered sections 1 to 100 must all be there, both ends included. Only the report
    // matters here, not the returned section.
    for (int n = 1; n <= 100; ++n)
        need(std::to_string(n));
    for (const auto& death : content::Info::SECTION_DEATHS()) {
        const Episode* episode = need(death);
        if (!episode) continue;
        // A link with requirements does not count, because a dead hero who failed them would be
        // left without a way out.
        const bool toMenu = std::any_of(
            episode->links.begin(), episode->links.end(),
            [](const auto& l) { return l.goTo == kMainMenu && l.requirements.empty(); });
        if (!toMenu)
            report.error(doc.file, doc.lineOf(*doc.indexOf(death)),
                         "death section '" + death + "' needs an open link to \"Main Menu\"");
    }
    if (const Episode* bonus = need(character::CharacterSheet::kBonusSection)) {
        const bool check = std::any_of(bonus->episodeEvents.begin(), bonus->episodeEvents.end(),
                                       [](const auto& e) {
                                           // The parameters are tested for being empty before the
                                           // first is read, since this also runs over events whose
                                           // parameter count checkAction has already found wrong.
                                           const auto& p = e.methodParameters.parameters;
                                           return e.method == "RollAbility" && !p.empty() &&
                                                  (p[0] == "Strength" || p[0] == "Agility");
                                       });
        // The literal "96" has to name the same section as kBonusSection, because the index found
        // for it is used without a check.
        if (!check)
            report.error(doc.file, doc.lineOf(*doc.indexOf("96")),
                         "section '96' must hold a Strength or Agility roll (RollAbility)");
    }
    // One AddCodeWord with the bonus word is enough, in the events of any section or of any link.
    // Whether that section can be reached is not asked here.
    bool writesBonusWord = false;
    for (const auto& episode : doc.book->Episodes) {
        auto writes = [](const std::vector<content::GamebookEvent>& events) {
            return std::any_of(events.begin(), events.end(), [](const auto& e) {
                return e.method == "AddCodeWord" && !e.methodParameters.parameters.empty() &&
                       e.methodParameters.parameters[0] ==
                           character::CharacterSheet::kBonusCodeWord;
            });
        };
        writesBonusWord = writesBonusWord || writes(episode->episodeEvents);
        for (const auto& link : episode->links)
            writesBonusWord = writesBonusWord || writes(link.linkEvents);
    }
    if (!writesBonusWord)
        report.error(doc.file, 0, "no path writes down the codeword 'chandelier'");
}

}  // namespace

// The story is checked section by section first and as a whole afterwards. Without a helpRoot the
// help checks are left out, and sections that only the help would reach are reported as
// unreachable.
void checkStory(const StoryDocument& doc, const std::optional<std::string>& helpRoot,
                Report& report) {
    std::set<std::string> ids;
    for (std::size_t i = 0; i < doc.book->Episodes.size(); ++i) {
        const Episode& episode = *doc.book->Episodes[i];
        const int line = doc.lineOf(i);
        // The other checks name the section by its id, so one without an id gets this single error
        // and is passed over.
        if (!episode.number) {
            report.error(doc.file, line, "a section without <number>");
            continue;
        }
        const std::string& id = *episode.number;
        // The second section with an id is reported but still checked like the others, so its own
        // mistakes show up in the same run.
        if (!ids.insert(id).second)
            report.error(doc.file, line,
                         "section id '" + id + "' is used twice; the second is never reached");
        // An id equal to one of the save's fixed keys would make a section's record and that key
        // collide.
        if (character::PersistentStorage::isFixedKey(id))
            report.error(doc.file, line, "section id '" + id + "' is also a key of the save");
        if (id.find_first_of("#,") != std::string::npos)
            report.error(doc.file, line,
                         "section id '" + id +
                             "' holds '#' or ',', which the save uses to separate its records");
        for (const auto& event : episode.episodeEvents)
            checkAction(doc, i, "section '" + id + "'", event, false, report);
        for (std::size_t l = 0; l < episode.links.size(); ++l) {
            const auto& link = episode.links[l];
            // Links are counted from 1 in the messages, so the first link of section 12 reads
            // "section '12', link 1".
            const std::string where = "section '" + id + "', link " + std::to_string(l + 1);
            // A missing goto is told apart from one that leads nowhere. Special targets are
            // allowed although no section bears their name.
            if (!link.goTo) {
                report.error(doc.file, line, where + " has no goto");
            } else if (!isSpecialTarget(*link.goTo) && !doc.indexOf(*link.goTo)) {
                report.error(doc.file, line,
                             where + " leads to '" + *link.goTo + "', which is no section");
            }
            if (!link.text || link.text->empty())
                report.warning(doc.file, line, where + " has no caption");
            // Requirements are passed with true, which adds the demand for a truth result; the
            // link's events below may give any kind of result.
            for (const auto& r : link.requirements)
                checkAction(doc, i, where, r, true, report);
            for (const auto& e : link.linkEvents)
                checkAction(doc, i, where, e, false, report);
        }
        // Only numbered sections are held to this rule. Death sections and section 100 may end
        // without links, and so may sections with a name, such as the intro or the help.
        const bool ending = id == "100" || content::Info::isDeathSection(id);
        if (isNumbered(id) && !ending && episode.links.empty())
            report.error(doc.file, line,
                         "section '" + id + "' has no links and is neither a death nor the ending");
        checkMarkup(doc, i, episode, report);
    }
    checkFixedSections(doc, report);
    checkEnglishQuotes(doc, report);

    // Gathers the ids that can be reached in any way, first from the intro, then from the
    // game-over sections and the help. The last loop reports what is still absent from it.
    auto reached = reachableFrom(doc, doc.introId);
    // A dead hero is sent to these by the game's own game-over link.
    for (const char* gameOver : {"10", "20"})
        for (const auto& id : reachableFrom(doc, gameOver))
            reached.insert(id);
    if (helpRoot) {
        if (!doc.indexOf(*helpRoot))
            report.error(doc.file, 0, "the help section '" + *helpRoot + "' is missing");
        for (const auto& id : reachableFrom(doc, *helpRoot)) {
            // The help screen leaves the story's active section alone, so a roll there would be
            // stored under the story's section.
            const auto index = doc.indexOf(id);
            // Asks only about sections the story itself does not reach: a dice check in a section
            // shared by story and help is fine. The test has to come before the insert below,
            // which would otherwise mark the section as reached.
            if (!reached.contains(id) && index) {
                const auto& episode = *doc.book->Episodes[*index];
                if (hasAction(episode.episodeEvents, "RollAbility") ||
                    hasAction(episode.episodeEvents, "SaveThrow"))
                    report.warning(doc.file, doc.lineOf(*index),
                                   "help section '" + id + "' holds a dice check");
            }
            reached.insert(id);
        }
    }
    // Sections without a number were reported in the first loop. Reachability is kept by id, so
    // both sections of a doubled id count as reached once the id is.
    for (std::size_t i = 0; i < doc.book->Episodes.size(); ++i) {
        const auto& number = doc.book->Episodes[i]->number;
        if (number && !reached.contains(*number))
            report.error(doc.file, doc.lineOf(i),
                         "section '" + *number + "' cannot be reached from '" + doc.introId + "'" +
                             (helpRoot ? " nor from the help section '" + *helpRoot + "'" : ""));
    }
}

// Findings are filed under the translation, never under the reference, which is taken as the
// model.
void checkSameStructure(const StoryDocument& reference, const StoryDocument& other,
                        Report& report) {
    const auto& a = reference.book->Episodes;
    const auto& b = other.book->Episodes;
    // Sections are compared by position, so one extra section near the start would shift all that
    // follow and bury the cause under false reports. The count is therefore the only finding in
    // that case.
    if (a.size() != b.size()) {
        report.error(other.file, 0,
                     std::to_string(b.size()) + " sections where " + reference.file + " has " +
                         std::to_string(a.size()));
        return;
    }
    // Sections pair up by position. Ids are equal except the intro and the help sections, whose
    // names are translated: the pairing maps them.
    std::map<std::string, std::string> idOf;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string ra = a[i]->number.value_or("");
        const std::string rb = b[i]->number.value_or("");
        idOf[ra] = rb;
        // Names may differ only if neither is numbered: "Help" against "Aide" is accepted, while
        // "12" against "13" or "12" against "Help" is an error.
        const bool translatable = !isNumbered(ra) && !isNumbered(rb);
        const bool introPair = ra == reference.introId && rb == other.introId;
        if (ra != rb && !translatable)
            report.error(other.file, other.lineOf(i),
                         "section " + std::to_string(i + 1) + " is '" + rb + "' where " +
                             reference.file + " has '" + ra + "'");
        // True when just one of the two sections is its story's intro, so a misplaced intro is
        // reported at both positions involved.
        if ((ra == reference.introId) != (rb == other.introId) && !introPair)
            report.error(other.file, other.lineOf(i),
                         "the intro section must stand where it stands in " + reference.file);
    }
    // Generic because it serves both events and requirements. Actions must agree in order, method
    // and each parameter, since parameters are words of the rules and stay untranslated. When the
    // counts differ the pairs would be out of step, so only the counts are reported.
    auto sameActions = [&](const auto& x, const auto& y, std::size_t i, const std::string& where) {
        if (x.size() != y.size()) {
            report.error(other.file, other.lineOf(i),
                         where + " has " + std::to_string(y.size()) + " actions, not " +
                             std::to_string(x.size()));
            return;
        }
        for (std::size_t k = 0; k < x.size(); ++k)
            if (x[k].method != y[k].method ||
                x[k].methodParameters.parameters != y[k].methodParameters.parameters)
                report.error(other.file, other.lineOf(i),
                             where + ": " + describe(y[k]) + " where " + reference.file + " has " +
                                 describe(x[k]));
    };
    // A second pass, because a link may lead to a section further on and idOf must be complete
    // before any target can be translated.
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string where = "section '" + b[i]->number.value_or("") + "'";
        sameActions(a[i]->episodeEvents, b[i]->episodeEvents, i, where);
        if (a[i]->links.size() != b[i]->links.size()) {
            report.error(other.file, other.lineOf(i),
                         where + " has " + std::to_string(b[i]->links.size()) + " links, not " +
                             std::to_string(a[i]->links.size()));
            // Goes on to the next section; with unequal counts the links cannot be paired.
            continue;
        }
        for (std::size_t l = 0; l < a[i]->links.size(); ++l) {
            const auto& la = a[i]->links[l];
            const auto& lb = b[i]->links[l];
            const std::string linkWhere = where + ", link " + std::to_string(l + 1);
            const std::string ta = la.goTo.value_or("");
            // Special targets are the same in every language. Other targets go through the
            // pairing: if "Help" stands where the translation has "Aide", a link to "Help" must
            // lead to "Aide" there. A target that names no section of the reference is expected
            // unchanged.
            const std::string expected =
                isSpecialTarget(ta) ? ta : (idOf.contains(ta) ? idOf.at(ta) : ta);
            if (lb.goTo.value_or("") != expected)
                report.error(
                    other.file, other.lineOf(i),
                    linkWhere + " leads to '" + lb.goTo.value_or("") + "', not '" + expected + "'");
            sameActions(la.requirements, lb.requirements, i, linkWhere);
            sameActions(la.linkEvents, lb.linkEvents, i, linkWhere);
        }
    }
}

// A null doc is allowed and leaves out the two checks that need a story, the codewords and the
// help section.
void checkLanguageFile(const LanguageFile& file, const StoryDocument* doc, Report& report) {
    checkEnglishQuotes(file, report);
    for (const auto& name : localisation::slugVocabulary()) {
        const auto* slug = file.slugs->findSlug(name);
        if (!slug) {
            report.error(file.file, 0, "slug '" + name + "' is missing");
            continue;
        }
        // Falls back to 0 when the file's line table does not know the slug.
        const int line = file.lines.contains(name) ? file.lines.at(name) : 0;
        if (!slug->value || slug->value->empty())
            report.error(file.file, line, "slug '" + name + "' has no text");
    }
    // Languages with an entry in kErrorValues must use exactly that text for the slug "error"; a
    // language that is not listed may use any.
    for (const auto& [language, value] : localisation::kErrorValues)
        if (language == file.language && file.slugs->getSlugByName("error") != value)
            report.error(file.file, file.lines.contains("error") ? file.lines.at("error") : 0,
                         std::string("slug 'error' must be \"") + value + "\" in " + language);
    // The character sheet names every codeword the story writes down in the reader's words.
    if (doc) {
        // A set, so a codeword used in many sections is reported once, and the reports come in a
        // fixed alphabetical order.
        std::set<std::string> codewords;
        auto collect = [&](const auto& actions) {
            // Words that are only checked count as well as those written down. An action without
            // parameters is skipped, so that the first one can be read.
            for (const auto& a : actions)
                if ((a.method == "AddCodeWord" || a.method == "CheckCodeWord") &&
                    !a.methodParameters.parameters.empty())
                    codewords.insert(a.methodParameters.parameters[0]);
        };
        for (const auto& episode : doc->book->Episodes) {
            collect(episode->episodeEvents);
            for (const auto& link : episode->links) {
                collect(link.requirements);
                collect(link.linkEvents);
            }
        }
        // The slug's name is the codeword with a prefix, so "chandelier" needs
        // "codeword_chandelier". A slug that exists without text is treated like a missing one.
        for (const std::string& word : codewords) {
            const auto* slug = file.slugs->findSlug("codeword_" + word);
            if (!slug || !slug->value || slug->value->empty())
                report.error(file.file, 0,
                             "slug 'codeword_" + word +
                                 "' is missing: the character sheet names "
                                 "the codeword '" +
                                 word + "' that " + doc->file + " uses");
        }
    }
    // The value of this slug is a section id and not just a caption, so it has to match the story
    // of the same language. An empty value is not looked up.
    const std::string help = file.slugs->getSlugByName("help");
    if (doc && !help.empty() && !doc->indexOf(help))
        report.error(file.file, file.lines.contains("help") ? file.lines.at("help") : 0,
                     "slug 'help' names the section '" + help + "', which " + doc->file + " lacks");
}

}  // namespace gloam::lint
