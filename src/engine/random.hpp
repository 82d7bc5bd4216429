// The one seedable source of random draws of the game.
#pragma once

#include <cstdint>
#include <random>

namespace gloam::engine {

class Random {
  public:
    // Makes every later draw reproducible.
    static void seed(std::uint64_t value);
    // A seed from the system's entropy source.
    static void seedRandomly();
    // A uniform integer in [low, high], both ends included.
    static std::int32_t range(std::int32_t low, std::int32_t high);
    // A uniform real number in [low, high], both ends included.
    static float rangeReal(float low, float high);
    // A uniform real number in [0, 1).
    static float unit();
    static std::mt19937_64& generator();
};

}  // namespace gloam::engine
