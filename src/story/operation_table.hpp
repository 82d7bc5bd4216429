// The action vocabulary: every rules operation a story action may name, with its parameters and
// the kind of its result. The dispatch and the story lint both read this one table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gloam::story::rules {
struct Context;
}

namespace gloam::character {

enum class ResultKind { Nothing, Truth, Number, Text, List };

// What a parameter stands for, so that a lint can check names and numbers.
enum class ParameterRole {
    Stat,        // a statistic name (CharacterSheet::kStatNames)
    Number,      // a decimal integer with an optional sign (parseNumber)
    Comparison,  // "greater" or "less"
    DamageKind,  // CharacterSheet::kDamageKinds
    Item,        // an item name
    Codeword,    // a codeword
    Section,     // a section id
    Ignored,     // required but not read
};

std::string_view resultKindName(ResultKind kind);
std::string_view parameterRoleName(ParameterRole role);

// What an operation gives. Nothing is also what a list operation gives when it has no list
// (GetSavedDiceResult of a section never rolled). Lists of items give the catalogue names, ""
// for a stored name without a catalogue item; lists of dice faces give them in decimal.
using OperationResult =
    std::variant<std::monostate, bool, std::int32_t, std::string, std::vector<std::string>>;

struct Operation {
    std::string_view name;
    ResultKind result;
    std::vector<ParameterRole> roles;  // one per string parameter, in order
    // The rule on a run. Expects exactly roles.size() arguments; may throw RuleFailure.
    OperationResult (*apply)(story::rules::Context& context,
                             const std::vector<std::string>& arguments);

    std::size_t parameterCount() const { return roles.size(); }
};

// Every operation, in the order of the rules' own listing.
std::span<const Operation> operationTable();
// The operation of exactly that name (case-sensitive), or null.
const Operation* findOperation(std::string_view name);

}  // namespace gloam::character
