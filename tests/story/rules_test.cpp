/*
 * Exercises the rules as plain functions on a PlayState value. Whatever the rules need from
 * outside comes in as an argument: the random source, the active section, the mirror's statistics
 * and a callback for damaged dice records. The tests pass lambdas for these, which makes every
 * outcome exact and lets them record what the rules asked for or reported.
 */
#include <gtest/gtest.h>

#include "story/character_sheet.hpp"
#include "story/rules.hpp"

namespace gloam::story::rules {
namespace {

// The rules on a run held as a value alone: no store, and the random source is the test's.
PlayState aCharacter() {
    PlayState state;
    state.strength = 3;
    state.agility = 2;
    state.will = 4;
    state.maxHP = 14;
    state.hp = 10;
    state.maxPsych = 12;
    state.psych = 8;
    state.characterCreated = 1;
    return state;
}

TEST(Rules, StatisticsMoveWithinTheirMaximaAndDeathFollows) {
    PlayState state = aCharacter();
    // 10 + 9 would be 19 and is cut to 14; below, 8 - 20 would be -12 and is raised to 0. Psych at
    // 0 is enough for death, although HP is full.
    changeStats(state, "HP", "+9");
    EXPECT_EQ(state.hp, 14) << "HP stops at its maximum";
    changeStats(state, "Psych", "-20");
    EXPECT_EQ(state.psych, 0) << "Psych stops at 0";
    EXPECT_TRUE(isHeroDead(state));
    // The amount is rejected before the state changes, so Will keeps its 4.
    EXPECT_THROW(changeStats(state, "Will", "many"), character::RuleFailure);
    EXPECT_EQ(state.will, 4);
}

TEST(Rules, ItemsBulletsAndCodewordsAreListsOfTheRun) {
    PlayState state = aCharacter();
    addItem(state, "gun");
    addItem(state, "bullets");
    addItem(state, "gun");
    EXPECT_EQ(itemNames(state), (std::vector<std::string>{"gun", "bullets"}));
    EXPECT_EQ(state.bullets, 1) << "bullets taken as an item load one";
    EXPECT_TRUE(checkGunEmpty(state, "1"));
    removeItem(state, "gun");
    EXPECT_EQ(itemNames(state), (std::vector<std::string>{"bullets"}));
    EXPECT_EQ(state.bullets, 2) << "the kept bullets are taken again";
    addCodeWord(state, "chandelier");
    EXPECT_TRUE(checkCodeWord(state, "chandelier", "1"));
    // The last argument is the wanted answer: "0" holds when the codeword is missing.
    EXPECT_TRUE(checkCodeWord(state, "cellar", "0"));
}

TEST(Rules, RandomDamageDrawsFromTheSourceGivenAndIsRememberedUnderTheSection) {
    PlayState state = aCharacter();
    const Mirror mirror{3, 2, 4};
    std::vector<std::pair<float, float>> asked;
    const RandomReal draw = [&](float low, float high) {
        asked.emplace_back(low, high);
        return 4.7f;
    };
    const ActiveSection active = [] { return std::string("12"); };
    changeStatsAtRandom(state, mirror, "HP", "1d6", draw, active);
    EXPECT_EQ(asked, (std::vector<std::pair<float, float>>{{1.0f, 6.0f}}));
    // The draw of 4.7 counts as 4, so HP goes from 10 to 6.
    EXPECT_EQ(state.hp, 6);
    EXPECT_EQ(damageBySection(state, "12"), 4);
    changeStatsAtRandom(state, mirror, "Psych", "2d6Strength", draw, active);
    EXPECT_EQ(state.psych, 7) << "4.7 less the mirror's strength 3 deals 1";
    EXPECT_EQ(damageBySection(state, "12"), 4) << "the first record of the section counts";
}

TEST(Rules, ChecksReadTheRollOfTheActiveSectionAndTheMirror) {
    PlayState state = aCharacter();
    state.diceRecords = std::vector<std::vector<std::string>>{{"12", "5", "6"}, {"30", "x"}};
    const Mirror mirror{3, 2, 4};
    std::vector<std::string> damaged;
    const DamagedRoll report = [&](const std::string&, const std::string& record) {
        damaged.push_back(record);
    };
    const ActiveSection at12 = [] { return std::string("12"); };
    // The roll of section 12 is 5 + 6 = 11, and Strength 3 makes it 14. With Will 4 it is 15,
    // which passes "greater" than 15, so the limit itself counts. The save throw is 11 - 2 = 9.
    EXPECT_EQ(rollAbility(state, mirror, "Strength", at12, report), 14);
    EXPECT_TRUE(rollAbilityCheck(state, mirror, "Will", "15", "greater", at12, report));
    EXPECT_EQ(saveThrow(state, "-2", at12, report), 9);
    const ActiveSection at30 = [] { return std::string("30"); };
    EXPECT_FALSE(savedDiceResult(state, "30", report));
    // Even a limit of 1 fails here, because a record that cannot be read gives no roll to compare.
    // Each of the two calls reports the record once.
    EXPECT_FALSE(rollAbilityCheck(state, mirror, "Will", "1", "greater", at30, report));
    EXPECT_EQ(damaged, (std::vector<std::string>{"30,x", "30,x"}));
}

}  // namespace
}  // namespace gloam::story::rules
