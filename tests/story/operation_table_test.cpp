/*
 * Holds the operation table to its contract with CharacterSheet::apply. Each row declares a name,
 * the roles of its parameters and the kind of its result; the tests build arguments from the
 * roles, run the row through apply and compare what comes back with the declaration. The active
 * section, the stored dice roll and the sample section id are all 17, and they have to stay in
 * step for the sample calls to find a roll.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/preferences.hpp"
#include "engine/sqlite_preferences.hpp"
#include "story/character_sheet.hpp"
#include "story/operation_table.hpp"
#include "story/persistent_storage.hpp"
#include "test_support.hpp"

namespace gloam::character {
namespace {

class OperationTableTest : public test::GameTest {
  protected:
    void SetUp() override {
        test::GameTest::SetUp();
        // A new in-memory database for each test, so operations that change the stored game leave
        // nothing behind for the next test.
        engine::Preferences::install(engine::SqlitePreferences::open(":memory:"));
        PersistentStorage::setActiveEpisode("17");
        // GetSavedDiceResult gives an empty result for a section never rolled, so without this
        // roll it would not give the list it declares.
        PersistentStorageWrapper::SetDiceResult("17", {3, 4});
    }
    CharacterSheet sheet;
};

// A well-formed argument for each role.
std::string sample(ParameterRole role) {
    // There is no default case, so compilers that warn about unhandled enumerators can point here
    // when a role is added. Until it has a case, a new role gets the empty string below.
    switch (role) {
        case ParameterRole::Stat:
            return "Strength";
        case ParameterRole::Number:
            return "1";
        case ParameterRole::Comparison:
            return "greater";
        case ParameterRole::DamageKind:
            return "1d6";
        case ParameterRole::Item:
            return "knife";
        case ParameterRole::Codeword:
            return "chandelier";
        case ParameterRole::Section:
            return "17";
        case ParameterRole::Ignored:
            return "whatever";
    }
    return {};
}

std::vector<std::string> samples(const Operation& operation) {
    std::vector<std::string> arguments;
    for (const auto role : operation.roles)
        arguments.push_back(sample(role));
    return arguments;
}

// Tests which alternative the variant holds, not its value: false, 0 and an empty list still count
// as their kinds. An operation that declares a value but gives monostate therefore fails.
bool givesItsKind(ResultKind kind, const OperationResult& result) {
    switch (kind) {
        case ResultKind::Nothing:
            return std::holds_alternative<std::monostate>(result);
        case ResultKind::Truth:
            return std::holds_alternative<bool>(result);
        case ResultKind::Number:
            return std::holds_alternative<std::int32_t>(result);
        case ResultKind::Text:
            return std::holds_alternative<std::string>(result);
        case ResultKind::List:
            return std::holds_alternative<std::vector<std::string>>(result);
    }
    return false;
}

TEST_F(OperationTableTest, NamesAreUniqueAndFoundExactly) {
    std::set<std::string_view> names;
    // The insert reports false for a name already in the set, which is how a duplicate row shows.
    for (const auto& operation : operationTable())
        EXPECT_TRUE(names.insert(operation.name).second) << operation.name;
    // Compares addresses, so the lookup has to return the row inside the table and not a copy of
    // it.
    EXPECT_EQ(findOperation("CheckStats"), &operationTable()[0]);
    // Case and spaces count: the table has isHeroDead, so IsHeroDead finds nothing.
    for (const char* wrong : {"checkstats", "CheckStats ", "", "IsHeroDead", "start"})
        EXPECT_EQ(findOperation(wrong), nullptr) << wrong;
}

// The vocabulary the story documents are written against.
TEST_F(OperationTableTest, TheStoriesVocabularyIsComplete) {
    const struct {
        const char* name;
        std::size_t parameters;
        ResultKind result;
    } vocabulary[] = {
        {"CheckStats", 3, ResultKind::Truth},
        {"CheckItem", 2, ResultKind::Truth},
        {"CheckTwoItems", 3, ResultKind::Truth},
        {"CheckCodeWord", 2, ResultKind::Truth},
        {"CheckGunEmpty", 1, ResultKind::Truth},
        {"isHeroDead", 0, ResultKind::Truth},
        {"IsRolled", 1, ResultKind::Truth},
        {"RollAbilityCheck", 3, ResultKind::Truth},
        {"RollAbilityCheckBetween", 3, ResultKind::Truth},
        {"SaveThrowCheck", 3, ResultKind::Truth},
        {"ChangeStats", 2, ResultKind::Nothing},
        {"ChangeStatsAtRandom", 2, ResultKind::Nothing},
        {"AddItem", 1, ResultKind::Nothing},
        {"RemoveItem", 1, ResultKind::Nothing},
        {"AddCodeWord", 1, ResultKind::Nothing},
        {"AddBullet", 0, ResultKind::Nothing},
        {"RemoveBullet", 0, ResultKind::Nothing},
        {"Shoot", 1, ResultKind::Nothing},
        {"WasteBullets", 1, ResultKind::Nothing},
        {"RollAbility", 1, ResultKind::Number},
        {"SaveThrow", 2, ResultKind::Number},
        {"getBullets", 0, ResultKind::Number},
        {"getPlayerItemNames", 0, ResultKind::List},
        {"getPlayerItems", 0, ResultKind::List},
        {"GetCharStatsByName", 1, ResultKind::Number},
        {"GetSavedDiceResult", 1, ResultKind::List},
        {"GetSavedDiceSum", 1, ResultKind::Number},
        {"GetDamageBySection", 1, ResultKind::Number},
        {"GetBulletsWastedByAgility", 0, ResultKind::Text},
    };
    for (const auto& entry : vocabulary) {
        SCOPED_TRACE(entry.name);
        const Operation* operation = findOperation(entry.name);
        // A fatal check, because the pointer is dereferenced on the next lines.
        ASSERT_TRUE(operation);
        EXPECT_EQ(operation->parameterCount(), entry.parameters);
        EXPECT_EQ(operation->result, entry.result);
    }
    // The names listed above are distinct and each was found, so equal sizes mean that the table
    // has no further row. A new operation needs an entry here as well.
    EXPECT_EQ(operationTable().size(), std::size(vocabulary)) << "no operation beyond these";
}

TEST_F(OperationTableTest, EveryOperationGivesTheKindItDeclares) {
    for (const auto& operation : operationTable()) {
        SCOPED_TRACE(std::string(operation.name));
        // The sheet and the store are shared by the whole loop, so each row runs on whatever the
        // rows before it have changed.
        const auto result = sheet.apply(operation, samples(operation));
        EXPECT_TRUE(givesItsKind(operation.result, result))
            << "declares " << resultKindName(operation.result) << ", gave alternative "
            << result.index();
    }
}

// The lint trusts the roles: exactly the Number parameters are parsed as numbers.
TEST_F(OperationTableTest, OnlyNumberParametersRejectText) {
    for (const auto& operation : operationTable()) {
        for (std::size_t i = 0; i < operation.parameterCount(); ++i) {
            SCOPED_TRACE(std::string(operation.name) + " parameter " + std::to_string(i));
            // Starts again from good arguments, so that only parameter i is wrong in each call.
            auto arguments = samples(operation);
            // Begins with a digit on purpose: a parser that stops at the first bad character would
            // read 2 and accept it, while the whole text has to be a number.
            arguments[i] = "2x";
            if (operation.roles[i] == ParameterRole::Number) {
                EXPECT_THROW(sheet.apply(operation, arguments), RuleFailure);
            } else {
                EXPECT_NO_THROW(sheet.apply(operation, arguments));
            }
        }
    }
}

TEST_F(OperationTableTest, ListsGiveNamesAndFaces) {
    const auto* faces = findOperation("GetSavedDiceResult");
    ASSERT_TRUE(faces);
    EXPECT_EQ(sheet.apply(*faces, {"17"}), OperationResult(std::vector<std::string>{"3", "4"}));
    // No roll gives monostate, which a caller can tell apart from an empty list.
    EXPECT_EQ(sheet.apply(*faces, {"18"}), OperationResult(std::monostate{})) << "never rolled";
    sheet.catalogue.InitItems();
    PersistentStorageWrapper::AddItem("gun");
    PersistentStorageWrapper::AddItem("amulet");
    const auto* items = findOperation("getPlayerItems");
    ASSERT_TRUE(items);
    // The amulet is held but is not one of the catalogue's items, so its place is kept with an
    // empty string instead of being dropped.
    EXPECT_EQ(sheet.apply(*items, {}), OperationResult(std::vector<std::string>{"gun", ""}));
}

}  // namespace
}  // namespace gloam::character
