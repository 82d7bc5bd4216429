#include "story/operation_table.hpp"

#include "story/character_sheet.hpp"

namespace gloam::character {
namespace {

using Args = std::vector<std::string>;
using CS = CharacterSheet;
using R = ParameterRole;
using K = ResultKind;

const std::vector<Operation>& table() {
    static const std::vector<Operation> operations = {
        // Requirements.
        {"CheckStats",
         K::Truth,
         {R::Stat, R::Number, R::Comparison},
         [](const Args& a) -> OperationResult { return CS::CheckStats(a[0], a[1], a[2]); }},
        {"CheckItem",
         K::Truth,
         {R::Item, R::Number},
         [](const Args& a) -> OperationResult { return CS::CheckItem(a[0], a[1]); }},
        {"CheckTwoItems",
         K::Truth,
         {R::Item, R::Item, R::Number},
         [](const Args& a) -> OperationResult { return CS::CheckTwoItems(a[0], a[1], a[2]); }},
        {"CheckCodeWord",
         K::Truth,
         {R::Codeword, R::Number},
         [](const Args& a) -> OperationResult { return CS::CheckCodeWord(a[0], a[1]); }},
        {"CheckGunEmpty",
         K::Truth,
         {R::Number},
         [](const Args& a) -> OperationResult { return CS::CheckGunEmpty(a[0]); }},
        {"isHeroDead",
         K::Truth,
         {},
         [](const Args&) -> OperationResult { return CS::isHeroDead(); }},
        {"IsRolled",
         K::Truth,
         {R::Section},
         [](const Args& a) -> OperationResult { return CS::IsRolled(a[0]); }},
        {"RollAbilityCheck",
         K::Truth,
         {R::Stat, R::Number, R::Comparison},
         [](const Args& a) -> OperationResult { return CS::RollAbilityCheck(a[0], a[1], a[2]); }},
        {"RollAbilityCheckBetween",
         K::Truth,
         {R::Stat, R::Number, R::Number},
         [](const Args& a) -> OperationResult {
             return CS::RollAbilityCheckBetween(a[0], a[1], a[2]);
         }},
        {"SaveThrowCheck",
         K::Truth,
         {R::Stat, R::Number, R::Comparison},
         [](const Args& a) -> OperationResult { return CS::SaveThrowCheck(a[0], a[1], a[2]); }},
        // Events.
        {"ChangeStats",
         K::Nothing,
         {R::Stat, R::Number},
         [](const Args& a) -> OperationResult {
             CS::ChangeStats(a[0], a[1]);
             return {};
         }},
        {"ChangeStatsAtRandom",
         K::Nothing,
         {R::Stat, R::DamageKind},
         [](const Args& a) -> OperationResult {
             CS::ChangeStatsAtRandom(a[0], a[1]);
             return {};
         }},
        {"AddItem",
         K::Nothing,
         {R::Item},
         [](const Args& a) -> OperationResult {
             CS::AddItem(a[0]);
             return {};
         }},
        {"RemoveItem",
         K::Nothing,
         {R::Item},
         [](const Args& a) -> OperationResult {
             CS::RemoveItem(a[0]);
             return {};
         }},
        {"AddCodeWord",
         K::Nothing,
         {R::Codeword},
         [](const Args& a) -> OperationResult {
             CS::AddCodeWord(a[0]);
             return {};
         }},
        {"AddBullet",
         K::Nothing,
         {},
         [](const Args&) -> OperationResult {
             CS::AddBullet();
             return {};
         }},
        {"RemoveBullet",
         K::Nothing,
         {},
         [](const Args&) -> OperationResult {
             CS::RemoveBullet();
             return {};
         }},
        {"Shoot",
         K::Nothing,
         {R::Ignored},
         [](const Args& a) -> OperationResult {
             CS::Shoot(a[0]);
             return {};
         }},
        {"WasteBullets",
         K::Nothing,
         {R::Ignored},
         [](const Args& a) -> OperationResult {
             CS::WasteBullets(a[0]);
             return {};
         }},
        // Dice-check events.
        {"RollAbility",
         K::Number,
         {R::Stat},
         [](const Args& a) -> OperationResult { return CS::RollAbility(a[0]); }},
        {"SaveThrow",
         K::Number,
         {R::Ignored, R::Number},
         [](const Args& a) -> OperationResult { return CS::SaveThrow(a[0], a[1]); }},
        // Queries.
        {"getBullets",
         K::Number,
         {},
         [](const Args&) -> OperationResult { return CS::getBullets(); }},
        {"getPlayerItemNames",
         K::List,
         {},
         [](const Args&) -> OperationResult { return CS::getPlayerItemNames(); }},
        {"getPlayerItems",
         K::List,
         {},
         [](const Args&) -> OperationResult {
             std::vector<std::string> names;
             for (const auto& item : CS::getPlayerItems())
                 names.push_back(item ? item->name() : std::string());
             return names;
         }},
        {"GetCharStatsByName",
         K::Number,
         {R::Stat},
         [](const Args& a) -> OperationResult { return CS::GetCharStatsByName(a[0]); }},
        {"GetSavedDiceResult",
         K::List,
         {R::Section},
         [](const Args& a) -> OperationResult {
             const auto faces = CS::GetSavedDiceResult(a[0]);
             if (!faces) return std::monostate{};
             std::vector<std::string> texts;
             for (const std::int32_t face : *faces)
                 texts.push_back(std::to_string(face));
             return texts;
         }},
        {"GetSavedDiceSum",
         K::Number,
         {R::Section},
         [](const Args& a) -> OperationResult { return CS::GetSavedDiceSum(a[0]); }},
        {"GetDamageBySection",
         K::Number,
         {R::Section},
         [](const Args& a) -> OperationResult { return CS::GetDamageBySection(a[0]); }},
        {"GetBulletsWastedByAgility",
         K::Text,
         {},
         [](const Args&) -> OperationResult { return CS::GetBulletsWastedByAgility(); }},
    };
    return operations;
}

}  // namespace

std::string_view resultKindName(ResultKind kind) {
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

std::span<const Operation> operationTable() {
    return table();
}

const Operation* findOperation(std::string_view name) {
    for (const auto& operation : table())
        if (operation.name == name) return &operation;
    return nullptr;
}

}  // namespace gloam::character
