// The semi-major axis power against the C library's pow with the report's TOTHRD.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "orbit/constants.h"
#include "orbit/two_thirds_power.h"

namespace lumok {
namespace {

// XKE / XN of every orbit the models meet: mean motions from 0.15 to 17 revolutions a day.
TEST(TwoThirdsPower, AgreesWithTheLibraryOverTheOrbits) {
    constexpr int kSteps = 20000;
    for (int step = 0; step <= kSteps; ++step) {
        const double q = std::exp(std::log(110.0) * step / kSteps);
        const double expected = std::pow(q, kTothrd);
        ASSERT_NEAR(TwoThirdsPower(q), expected, 4.3e-16 * expected) << q;
    }
    EXPECT_DOUBLE_EQ(TwoThirdsPower(27.0), 9.0);
    EXPECT_DOUBLE_EQ(TwoThirdsPower(1e-3), 1e-2);
}

TEST(TwoThirdsPower, OutsideItsRangeIsTheLibrarys) {
    for (const double q : {0.0, 1e-200, 1e200, std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(TwoThirdsPower(q), std::pow(q, kTothrd)) << q;
    }
    // A mean motion of 0 or below gives no orbit, as before.
    EXPECT_TRUE(std::isnan(TwoThirdsPower(-2.0)));
    EXPECT_TRUE(std::isnan(TwoThirdsPower(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
}  // namespace lumok
