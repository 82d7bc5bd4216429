/*
 * Turns the sum of two dice into a statistic by ranges, so that 7 gives 3.
 */
#include "story/stat_rolls.hpp"

namespace gloam::dice {

std::int32_t ConvertDiceResultToStats(std::int32_t sum) {
    if (sum == 2 || sum == 3) return 1;
    if (sum == 4 || sum == 5) return 2;
    if (sum >= 6 && sum <= 8) return 3;
    if (sum == 9 || sum == 10) return 4;
    if (sum == 11 || sum == 12) return 5;
    return 0;
}

}  // namespace gloam::dice
