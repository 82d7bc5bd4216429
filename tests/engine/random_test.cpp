#include "engine/random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace gloam::engine {
namespace {

// Seed 7's first twelve dice, taken once on the desktop.
const std::vector<std::int32_t> kSeed7Dice{5, 6, 1, 6, 1, 1, 5, 6, 2, 5, 5, 4};

struct Range {
    std::int32_t low;
    std::int32_t high;
};

// Dice, creation rolls, a link's index, the widest span and a reversed pair.
const std::vector<Range> kRanges{{1, 6},  {0, 5},  {1, 4}, {2, 12}, {0, 0},
                                 {-3, 3}, {0, 99}, {6, 1}, {0, 1},  {INT32_MIN, INT32_MAX}};

TEST(RandomTest, OneSeedGivesTheSameDrawsOnEveryPlatform) {
    // Draws of seed 7 taken once; a library whose distributions map differently must not move
    // them, or a seeded route plays another game in the browser than on the desktop.
    Random::seed(7);
    std::vector<std::int32_t> dice;
    for (int i = 0; i < 12; ++i)
        dice.push_back(Random::range(1, 6));
    Random::seed(7);
    std::vector<std::int32_t> again;
    for (int i = 0; i < 12; ++i)
        again.push_back(Random::range(1, 6));
    EXPECT_EQ(dice, again);
    EXPECT_EQ(dice, kSeed7Dice);
}

TEST(RandomTest, DrawsStayInsideTheirRangeWithBothEnds) {
    Random::seed(3);
    for (const Range& r : kRanges) {
        const std::int32_t low = std::min(r.low, r.high);
        const std::int32_t high = std::max(r.low, r.high);
        bool sawLow = false;
        bool sawHigh = false;
        for (int i = 0; i < 2000; ++i) {
            const std::int32_t x = Random::range(r.low, r.high);
            ASSERT_GE(x, low) << r.low << ".." << r.high;
            ASSERT_LE(x, high) << r.low << ".." << r.high;
            sawLow = sawLow || x == low;
            sawHigh = sawHigh || x == high;
        }
        if (static_cast<std::int64_t>(high) - low < 100) {
            EXPECT_TRUE(sawLow && sawHigh) << r.low << ".." << r.high;
        }
    }
    for (int i = 0; i < 2000; ++i) {
        const float x = Random::rangeReal(-1.0F, 2.0F);
        ASSERT_GE(x, -1.0F);
        ASSERT_LE(x, 2.0F);
        const float u = Random::unit();
        ASSERT_GE(u, 0.0F);
        ASSERT_LT(u, 1.0F);
    }
}

#ifdef __GLIBCXX__
TEST(RandomTest, TheDesktopsSeededRunsKeepTheDrawsTheyHad) {
    // Saves, routes and seeds written before the mapping became ours were drawn through this
    // library's distributions: ours must give the same numbers from the same generator.
    for (const Range& r : kRanges) {
        Random::seed(11);
        std::mt19937_64 reference(11);
        const std::int32_t low = std::min(r.low, r.high);
        const std::int32_t high = std::max(r.low, r.high);
        for (int i = 0; i < 5000; ++i) {
            ASSERT_EQ(Random::range(r.low, r.high),
                      std::uniform_int_distribution<std::int32_t>(low, high)(reference))
                << r.low << ".." << r.high << " draw " << i;
        }
    }
    Random::seed(5);
    std::mt19937_64 reference(5);
    for (int i = 0; i < 5000; ++i) {
        const float above = std::nextafter(1.5F, 2.0F);
        const float expected = std::uniform_real_distribution<float>(-0.5F, above)(reference);
        ASSERT_EQ(Random::rangeReal(-0.5F, 1.5F), expected > 1.5F ? 1.5F : expected) << i;
    }
}
#endif

}  // namespace
}  // namespace gloam::engine
