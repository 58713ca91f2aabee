// The models' own sine and cosine against the C library's, which is correctly rounded to within
// about half a unit in the last place.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "orbit/sine_cosine.h"

namespace lumok {
namespace {

struct ArgumentRange {
    std::string name;
    double low;
    double high;
    double tolerance;  // absolute, against the library's values
};

class SineCosineRange : public ::testing::TestWithParam<ArgumentRange> {};

// Ten thousand evenly spaced arguments of each range, with the quarter turns and their
// neighbourhoods among them.
TEST_P(SineCosineRange, AgreesWithTheLibrary) {
    const ArgumentRange& range = GetParam();
    constexpr int kSteps = 10000;
    for (int step = 0; step <= kSteps; ++step) {
        const double x = range.low + (range.high - range.low) * step / kSteps;
        const SineCosine s = SineCosineOf(x);
        ASSERT_NEAR(s.sine, std::sin(x), range.tolerance) << x;
        ASSERT_NEAR(s.cosine, std::cos(x), range.tolerance) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, SineCosineRange,
                         ::testing::Values(ArgumentRange{"Milliradians", -1e-3, 1e-3, 1e-19},
                                           ArgumentRange{"OneTurn", 0.0, 6.3, 2.3e-16},
                                           ArgumentRange{"FewTurnsBothSigns", -25.0, 25.0, 2.3e-16},
                                           ArgumentRange{"NearEveryQuarterTurn", 1.5707963267948966 - 1e-9,
                                                         1.5707963267948966 * 40 + 1e-9, 2.3e-16},
                                           ArgumentRange{"LargestReduced", 9.9e4, 1e5, 2.3e-16}),
                         [](const ::testing::TestParamInfo<ArgumentRange>& param) { return param.param.name; });

TEST(SineCosineOf, BeyondTheReductionTakesTheLibrary) {
    for (const double x : {1.0000001e5, -3.5e7, 1e300}) {
        const SineCosine s = SineCosineOf(x);
        EXPECT_EQ(s.sine, std::sin(x)) << x;
        EXPECT_EQ(s.cosine, std::cos(x)) << x;
    }
    for (const double x : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        const SineCosine s = SineCosineOf(x);
        EXPECT_TRUE(std::isnan(s.sine)) << x;
        EXPECT_TRUE(std::isnan(s.cosine)) << x;
    }
}

// Turning a pair by a small angle gives the pair of the sum; a larger angle still does.
TEST(TurnedBy, GivesThePairOfTheSum) {
    for (const double x : {0.3, 2.0, -4.0, 5.9}) {
        for (const double delta : {0.0, 1e-12, -3e-4, 8e-4, -kSmallAngle, kSmallAngle, 0.05, -1.2}) {
            const SineCosine turned = TurnedBy(SineCosineOf(x), delta);
            EXPECT_NEAR(turned.sine, std::sin(x + delta), 4e-16) << x << " + " << delta;
            EXPECT_NEAR(turned.cosine, std::cos(x + delta), 4e-16) << x << " + " << delta;
        }
    }
}

}  // namespace
}  // namespace lumok
