/*
 * Draws from one process-wide generator, seeded from the system on first use. Because the draws
 * share its state, repeating a seeded run needs the same calls in the same order.
 */
#include "engine/random.hpp"

#include <cmath>
#include <limits>

namespace gloam::engine {

std::mt19937_64& Random::generator() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

void Random::seed(std::uint64_t value) {
    generator().seed(value);
}

void Random::seedRandomly() {
    generator().seed(std::random_device{}());
}

std::int32_t Random::range(std::int32_t low, std::int32_t high) {
    // The distribution requires low <= high, so range(6, 1) draws from 1 to 6.
    if (high < low) std::swap(low, high);
    return std::uniform_int_distribution<std::int32_t>(low, high)(generator());
}

float Random::rangeReal(float low, float high) {
    if (high < low) std::swap(low, high);
    // The upper end is included: draw over [low, next float above high) and clamp.
    const float above = std::nextafter(high, std::numeric_limits<float>::infinity());
    const float x = std::uniform_real_distribution<float>(low, above)(generator());
    // Rounding inside the distribution can yield above itself, which is brought back to high.
    return x > high ? high : x;
}

}  // namespace gloam::engine
