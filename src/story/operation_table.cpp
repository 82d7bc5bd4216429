/*
 * Maps the action names used in the story to the rules that carry them out. Each row joins a name,
 * the kind of its result, the roles of its string parameters and a small function that picks what
 * its rule needs from the context. A caller finds the row by name, checks the number of arguments
 * against the roles and then calls apply, which does no such check itself. Requirements give a
 * truth, events mostly change the run and give nothing, and queries give numbers, texts or lists.
 * The table is built on first use and does not change afterwards.
 */
#include "story/operation_table.hpp"

#include "story/character_sheet.hpp"
#include "story/rules.hpp"

namespace gloam::character {
namespace {

using Args = std::vector<std::string>;
using C = story::rules::Context;
namespace rules = story::rules;
using R = ParameterRole;
using K = ResultKind;

const std::vector<Operation>& table() {
    // A static local, so the rows keep their addresses and the pointers and spans given out stay
    // valid. The lambdas capture nothing, which lets them convert to the plain function pointer in
    // Operation; their stated return type wraps each rule's result in the variant.
    static const std::vector<Operation> operations = {
        // Requirements.
        {"CheckStats",
         K::Truth,
         {R::Stat, R::Number, R::Comparison},
         [](C& c, const Args& a) -> OperationResult {
             // Arguments are read by position without a bounds check, so the roles of a row must
             // cover the highest index its function uses: a[2] here needs three roles. They are
             // passed on as text; turning them into numbers is left to the rule.
             return rules::checkStats(c.state, a[0], a[1], a[2]);
         }},
        {"CheckItem",
         K::Truth,
         {R::Item, R::Number},
         [](C& c, const Args& a) -> OperationResult {
             return rules::checkItem(c.state, a[0], a[1]);
         }},
        {"CheckTwoItems",
         K::Truth,
         {R::Item, R::Item, R::Number},
         [](C& c, const Args& a) -> OperationResult {
             return rules::checkTwoItems(c.state, a[0], a[1], a[2]);
         }},
        {"CheckCodeWord",
         K::Truth,
         {R::Codeword, R::Number},
         [](C& c, const Args& a) -> OperationResult {
             return rules::checkCodeWord(c.state, a[0], a[1]);
         }},
        {"CheckGunEmpty",
         K::Truth,
         {R::Number},
         [](C& c, const Args& a) -> OperationResult {
             return rules::checkGunEmpty(c.state, a[0]);
         }},
        {"isHeroDead",
         K::Truth,
         {},
         [](C& c, const Args&) -> OperationResult { return rules::isHeroDead(c.state); }},
        {"IsRolled",
         K::Truth,
         {R::Section},
         [](C& c, const Args& a) -> OperationResult {
             // True when a saved result exists for the section, whatever its faces are; no dice
             // are rolled here.
             return rules::savedDiceResult(c.state, a[0], c.damaged).has_value();
         }},
        {"RollAbilityCheck",
         K::Truth,
         {R::Stat, R::Number, R::Comparison},
         [](C& c, const Args& a) -> OperationResult {
             // Takes the same three arguments as CheckStats, but the rule also works with the
             // mirror, the active section and the damaged value of the context.
             return rules::rollAbilityCheck(c.state, c.mirror, a[0], a[1], a[2], c.active,
                                            c.damaged);
         }},
        {"RollAbilityCheckBetween",
         K::Truth,
         {R::Stat, R::Number, R::Number},
         [](C& c, const Args& a) -> OperationResult {
             return rules::rollAbilityCheckBetween(c.state, c.mirror, a[0], a[1], a[2], c.active,
                                                   c.damaged);
         }},
        {"SaveThrowCheck",
         K::Truth,
         {R::Stat, R::Number, R::Comparison},
         [](C& c, const Args& a) -> OperationResult {
             return rules::saveThrowCheck(c.state, c.mirror, a[0], a[1], a[2], c.active, c.damaged);
         }},
        // Events.
        {"ChangeStats",
         K::Nothing,
         {R::Stat, R::Number},
         [](C& c, const Args& a) -> OperationResult {
             // The rule's effect is on the state passed in. The empty braces give the variant's
             // first alternative, monostate, which stands for the declared kind Nothing.
             rules::changeStats(c.state, a[0], a[1]);
             return {};
         }},
        {"ChangeStatsAtRandom",
         K::Nothing,
         {R::Stat, R::DamageKind},
         [](C& c, const Args& a) -> OperationResult {
             // The second argument is a damage kind and not an amount, so the rule is also given
             // the context's random source.
             rules::changeStatsAtRandom(c.state, c.mirror, a[0], a[1], c.random, c.active);
             return {};
         }},
        {"AddItem",
         K::Nothing,
         {R::Item},
         [](C& c, const Args& a) -> OperationResult {
             rules::addItem(c.state, a[0]);
             return {};
         }},
        {"RemoveItem",
         K::Nothing,
         {R::Item},
         [](C& c, const Args& a) -> OperationResult {
             rules::removeItem(c.state, a[0]);
             return {};
         }},
        {"AddCodeWord",
         K::Nothing,
         {R::Codeword},
         [](C& c, const Args& a) -> OperationResult {
             rules::addCodeWord(c.state, a[0]);
             return {};
         }},
        {"AddBullet",
         K::Nothing,
         {},
         [](C& c, const Args&) -> OperationResult {
             rules::addBullet(c.state);
             return {};
         }},
        {"RemoveBullet",
         K::Nothing,
         {},
         [](C& c, const Args&) -> OperationResult {
             rules::removeBullet(c.state);
             return {};
         }},
        {"Shoot",
         K::Nothing,
         {R::Ignored},
         [](C& c, const Args&) -> OperationResult {
             // Runs the same rule as RemoveBullet. The parameter is not read but still counts, so
             // an action must supply one for its argument count to match.
             rules::removeBullet(c.state);
             return {};
         }},
        {"WasteBullets",
         K::Nothing,
         {R::Ignored},
         [](C& c, const Args&) -> OperationResult {
             // The rule gets the mirror as well as the state, unlike the one behind Shoot.
             rules::wasteBullets(c.state, c.mirror);
             return {};
         }},
        // Dice-check events.
        {"RollAbility",
         K::Number,
         {R::Stat},
         [](C& c, const Args& a) -> OperationResult {
             return rules::rollAbility(c.state, c.mirror, a[0], c.active, c.damaged);
         }},
        {"SaveThrow",
         K::Number,
         {R::Ignored, R::Number},
         [](C& c, const Args& a) -> OperationResult {
             // The number is the second argument; the ignored first one holds its place, so
             // dropping that role would leave a[1] out of range.
             return rules::saveThrow(c.state, a[1], c.active, c.damaged);
         }},
        // Queries.
        {"getBullets",
         K::Number,
         {},
         [](C& c, const Args&) -> OperationResult { return rules::valueOf(c.state.bullets); }},
        {"getPlayerItemNames",
         K::List,
         {},
         [](C& c, const Args&) -> OperationResult { return rules::itemNames(c.state); }},
        {"getPlayerItems",
         K::List,
         {},
         [](C& c, const Args&) -> OperationResult {
             std::vector<std::string> names;
             // Goes through the sheet to reach the catalogue items. A null entry becomes an empty
             // name and is not skipped, so the list keeps its length and order.
             for (const auto& item : c.sheet.getPlayerItems())
                 names.push_back(item ? item->name() : std::string());
             return names;
         }},
        {"GetCharStatsByName",
         K::Number,
         {R::Stat},
         [](C& c, const Args& a) -> OperationResult { return rules::mirrorStat(c.mirror, a[0]); }},
        {"GetSavedDiceResult",
         K::List,
         {R::Section},
         [](C& c, const Args& a) -> OperationResult {
             const auto faces = rules::savedDiceResult(c.state, a[0], c.damaged);
             // A section without a saved roll gives monostate although the row's kind is List, so
             // callers must test for it before reading a list. Saved faces 3 and 5 give the texts
             // "3" and "5".
             if (!faces) return std::monostate{};
             std::vector<std::string> texts;
             for (const std::int32_t face : *faces)
                 texts.push_back(std::to_string(face));
             return texts;
         }},
        {"GetSavedDiceSum",
         K::Number,
         {R::Section},
         [](C& c, const Args& a) -> OperationResult {
             return rules::savedDiceSum(c.state, a[0], c.damaged);
         }},
        {"GetDamageBySection",
         K::Number,
         {R::Section},
         [](C& c, const Args& a) -> OperationResult {
             // Reads from the state alone, without the damaged value that the two saved dice
             // queries above pass along.
             return rules::damageBySection(c.state, a[0]);
         }},
        {"GetBulletsWastedByAgility",
         K::Text,
         {},
         [](C& c, const Args&) -> OperationResult { return c.sheet.GetBulletsWastedByAgility(); }},
    };
    return operations;
}

}  // namespace

std::string_view resultKindName(ResultKind kind) {
    // There is no default case, so a compiler can warn when a new kind lacks a name. The question
    // mark after the switch covers values outside the enumeration.
    switch (kind) {
        case ResultKind::Nothing:
            return "nothing";
        case ResultKind::Truth:
            return "truth";
        case ResultKind::Number:
            return "number";
        case ResultKind::Text:
            return "text";
        case ResultKind::List:
            return "list";
    }
    return "?";
}

// The names are meant for people, so they differ from the enumerators: Stat reads as statistic,
// Section as section id.
std::string_view parameterRoleName(ParameterRole role) {
    switch (role) {
        case ParameterRole::Stat:
            return "statistic";
        case ParameterRole::Number:
            return "number";
        case ParameterRole::Comparison:
            return "comparison word";
        case ParameterRole::DamageKind:
            return "damage kind";
        case ParameterRole::Item:
            return "item name";
        case ParameterRole::Codeword:
            return "codeword";
        case ParameterRole::Section:
            return "section id";
        case ParameterRole::Ignored:
            return "ignored";
    }
    return "?";
}

// The span views the static table and copies nothing.
std::span<const Operation> operationTable() {
    return table();
}

const Operation* findOperation(std::string_view name) {
    // A linear scan that returns the first match, so a second row with the same name would never
    // be reached. Case counts: isHeroDead is found, IsHeroDead gives null. The pointer refers into
    // the static table and must not be deleted.
    for (const auto& operation : table())
        if (operation.name == name) return &operation;
    return nullptr;
}

}  // namespace gloam::character
