// How a roll of two dice becomes a statistic of a new character.
#pragma once

#include <cstdint>

namespace gloam::dice {

// Strength, Agility and Will: 2-3 give 1, 4-5 give 2, 6-8 give 3, 9-10 give 4, 11-12 give 5,
// any other sum 0.
std::int32_t ConvertDiceResultToStats(std::int32_t sum);

// HP and Psych: the sum plus 10.
inline std::int32_t ConvertDiceResultToVitality(std::int32_t sum) {
    return sum + 10;
}

}  // namespace gloam::dice
