#include "engine/random.hpp"

#include <cmath>
#include <limits>

namespace gloam::engine {

namespace {
__extension__ typedef unsigned __int128 Wide;  // g++, clang and emscripten have it
}  // namespace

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
    if (high < low) std::swap(low, high);
    // The standard leaves the mapping of a distribution to the implementation, and the browser's
    // library maps differently from the desktop's: the mapping is ours, so one seed plays the
    // same game everywhere. It is the multiply-and-shift with rejection (Lemire's) that the
    // desktop's library uses for a 64-bit generator, so seeded runs keep the draws they had.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) -
                                                          static_cast<std::int64_t>(low)) +
                               1;
    auto& g = generator();
    Wide product = static_cast<Wide>(g()) * span;
    auto lowBits = static_cast<std::uint64_t>(product);
    if (lowBits < span) {
        const std::uint64_t threshold = (0 - span) % span;
        while (lowBits < threshold) {
            product = static_cast<Wide>(g()) * span;
            lowBits = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<std::int32_t>(static_cast<std::int64_t>(low) +
                                     static_cast<std::int64_t>(product >> 64));
}

float Random::unit() {
    // One 64-bit draw scaled into [0, 1), as the desktop's library does for a float.
    const float x = static_cast<float>(generator()()) / 18446744073709551616.0F;
    return x >= 1.0F ? std::nextafter(1.0F, 0.0F) : x;
}

float Random::rangeReal(float low, float high) {
    if (high < low) std::swap(low, high);
    // The upper end is included: draw over [low, next float above high) and clamp.
    const float above = std::nextafter(high, std::numeric_limits<float>::infinity());
    const float x = unit() * (above - low) + low;
    return x > high ? high : x;
}

}  // namespace gloam::engine
