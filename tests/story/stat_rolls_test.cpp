/*
 * Checks the dice tables: sums 2 and 3 give 1, 11 and 12 give 5, sums outside 2 to 12 give 0, and
 * vitality is the sum plus 10.
 */
#include <gtest/gtest.h>

#include "story/stat_rolls.hpp"

namespace gloam::dice {
namespace {

TEST(StatRolls, DiceSumsBecomeStatistics) {
    const struct {
        int sum;
        int stat;
    } cases[] = {{1, 0}, {2, 1},  {3, 1},  {4, 2},  {5, 2},  {6, 3}, {8, 3},
                 {9, 4}, {10, 4}, {11, 5}, {12, 5}, {13, 0}, {0, 0}, {-4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ConvertDiceResultToStats(c.sum), c.stat) << c.sum;
    EXPECT_EQ(ConvertDiceResultToVitality(2), 12);
    EXPECT_EQ(ConvertDiceResultToVitality(12), 22);
}

}  // namespace
}  // namespace gloam::dice
