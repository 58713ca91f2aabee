#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "orbit/angles.h"
#include "orbit/vector.h"

namespace lumok {
namespace {

struct SinCosCase {
    double sn;
    double cs;
    double angle;
};

TEST(ArcTanSinCos, GivesTheAngleOfEverySignCombinationInZeroToTwoPi) {
    const SinCosCase cases[] = {
        {1.0, 1.0, kPi / 4.0},
        {1.0, -1.0, 3.0 * kPi / 4.0},
        {-1.0, -1.0, 5.0 * kPi / 4.0},
        {-1.0, 1.0, 7.0 * kPi / 4.0},
        {1.0, 0.0, kHalfPi},
        {-1.0, 0.0, 3.0 * kHalfPi},
        {0.0, -1.0, kPi},
        // The report's rule for cs = 0 and sn = 0.
        {0.0, 0.0, 4.71238898038469},
    };
    for (const SinCosCase& c : cases) {
        EXPECT_NEAR(ArcTanSinCos(c.sn, c.cs), c.angle, 1e-15) << c.sn << ", " << c.cs;
    }
}

// Taken literally, the rule "2 pi + arctan" for cs > 0 would give 2 pi here, outside [0, 2 pi).
TEST(ArcTanSinCos, ZeroSineWithPositiveCosineIsZeroNotTwoPi) {
    EXPECT_EQ(ArcTanSinCos(0.0, 1.0), 0.0);
    EXPECT_EQ(ArcTanSinCos(0.0, 1e-300), 0.0);
}

TEST(FMod2Pi, ReducesIntoZeroToTwoPi) {
    EXPECT_EQ(FMod2Pi(1.0), 1.0);
    EXPECT_EQ(FMod2Pi(kTwoPi), 0.0);
    EXPECT_NEAR(FMod2Pi(-0.5), kTwoPi - 0.5, 1e-15);
    EXPECT_NEAR(FMod2Pi(7.0 * kTwoPi + 0.25), 0.25, 1e-13);
    EXPECT_NEAR(FMod2Pi(-3.0 * kTwoPi - 0.25), kTwoPi - 0.25, 1e-13);
}

// The report's truncation to a 32-bit integer has no value for these; they must not be
// undefined behaviour (a decayed satellite's state is not-a-number).
TEST(FMod2Pi, StaysDefinedBeyondTheThirtyTwoBitRange) {
    EXPECT_TRUE(std::isnan(FMod2Pi(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(FMod2Pi(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(FMod2Pi(-std::numeric_limits<double>::infinity())));
    const double huge = FMod2Pi(1e12);
    EXPECT_GE(huge, 0.0);
    EXPECT_LT(huge, kTwoPi);
    EXPECT_NEAR(std::sin(huge), std::sin(1e12), 1e-3);
    const double hugeNegative = FMod2Pi(-1e12);
    EXPECT_GE(hugeNegative, 0.0);
    EXPECT_LT(hugeNegative, kTwoPi);
}

TEST(ArcSin, IsDefinedAtAndBeyondOne) {
    EXPECT_EQ(ArcSin(1.0000001), kHalfPi);
    EXPECT_EQ(ArcSin(-1.0), -kHalfPi);
    EXPECT_NEAR(ArcSin(0.5), kPi / 6.0, 1e-15);
    EXPECT_NEAR(ArcCos(0.5), kPi / 3.0, 1e-15);
    EXPECT_EQ(Sign(-3.0), -1.0);
    EXPECT_EQ(Sign(0.0), 0.0);
    EXPECT_EQ(Sign(2.0), 1.0);
}

TEST(VectorFunctions, StoreFreshMagnitudes) {
    const Vector a{1.0, 2.0, 2.0, 0.0};
    const Vector b{4.0, 0.0, 3.0, 0.0};
    Vector out;
    EXPECT_DOUBLE_EQ(VectorAdd(a, b, out), std::sqrt(25.0 + 4.0 + 25.0));
    EXPECT_DOUBLE_EQ(VectorSubtract(a, b, out), std::sqrt(9.0 + 4.0 + 1.0));
    EXPECT_EQ(out.x, -3.0);
    EXPECT_DOUBLE_EQ(Dot(a, b), 10.0);
    EXPECT_DOUBLE_EQ(Cross(a, b, out), std::sqrt(36.0 + 25.0 + 64.0));
    EXPECT_EQ(out.x, 6.0);
    EXPECT_EQ(out.y, 5.0);
    EXPECT_EQ(out.z, -8.0);

    Vector c{3.0, 4.0, 0.0, 0.0};
    EXPECT_EQ(ScaleVector(2.0, c), 10.0);
    EXPECT_EQ(c.w, 10.0);
    Vector scaled;
    ScalarMultiply(-0.5, c, scaled);
    EXPECT_EQ(scaled.x, -3.0);
    EXPECT_EQ(scaled.w, 5.0);
}

TEST(VectorFunctions, CrossProductMayOverwriteAnOperand) {
    Vector a{1.0, 0.0, 0.0, 0.0};
    const Vector b{0.0, 1.0, 0.0, 0.0};
    Cross(a, b, a);
    EXPECT_EQ(a.x, 0.0);
    EXPECT_EQ(a.y, 0.0);
    EXPECT_EQ(a.z, 1.0);
    EXPECT_EQ(a.w, 1.0);
}

TEST(VectorFunctions, AngleBetweenRecomputesMagnitudes) {
    Vector a{2.0, 0.0, 0.0, 99.0};
    Vector b{1.0, 1.0, 0.0, 0.0};
    EXPECT_NEAR(AngleBetween(a, b), kPi / 4.0, 1e-15);
    EXPECT_EQ(a.w, 2.0);
}

TEST(VectorFunctions, NormalizeUsesTheStoredMagnitude) {
    Vector v{3.0, 4.0, 0.0, 0.0};
    Magnitude(v);
    Normalize(v);
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    EXPECT_DOUBLE_EQ(v.y, 0.8);
    Vector stale{3.0, 4.0, 0.0, 10.0};
    Normalize(stale);
    EXPECT_DOUBLE_EQ(Magnitude(stale), 0.5);
    EXPECT_EQ(Square(-3.0), 9.0);
}

}  // namespace
}  // namespace lumok
