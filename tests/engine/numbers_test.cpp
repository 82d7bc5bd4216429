// The strtod-based reading of decimal numbers (what the browser build uses in place of the
// floating-point std::from_chars its library lacks) reads every text as the standard does.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "engine/numbers.hpp"

namespace gloam::engine {
namespace {

template <typename Real>
void expectSameReading(const std::string& text) {
    Real standard = Real(-7);
    Real ours = Real(-7);
    const auto a = std::from_chars(text.data(), text.data() + text.size(), standard);
    const auto b = detail::readReal(text.data(), text.data() + text.size(), ours);
    EXPECT_EQ(static_cast<int>(a.ec), static_cast<int>(b.ec)) << "'" << text << "'";
    if (a.ec == std::errc()) {
        EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << "'" << text << "'";
        if (std::isnan(standard))
            EXPECT_TRUE(std::isnan(ours)) << "'" << text << "'";
        else
            EXPECT_EQ(standard, ours) << "'" << text << "'";
    }
}

TEST(Numbers, TheBrowsersReadingOfDecimalsIsTheStandardOne) {
    const char* texts[] = {
        "0",      "1",      "-1",
        "1.5",    "-0.25",  ".5",
        "5.",     "2e3",    "2E-3",
        "1e",     "1e+",    "3.25px",
        "12 13",  "+1",     " 1",
        "",       "-",      ".",
        "abc",    "0x1A",   "-0x10",
        "inf",    "-inf",   "nan",
        "1e400",  "-1e400", "1e-400",
        "0.0001", "1,5",    "7\"",
        "00012",  "-0",     "3.4028234663852886e38",
    };
    for (const char* text : texts) {
        expectSameReading<double>(text);
        expectSameReading<float>(text);
    }
    // Beyond a float's range but within a double's.
    expectSameReading<float>("1e39");
    expectSameReading<float>("1e-50");
}

}  // namespace
}  // namespace gloam::engine
