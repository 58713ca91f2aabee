#include "orbit/sine_cosine.h"

#include <cmath>
#include <cstdint>

namespace lumok {
namespace {

constexpr double kTwoOverPi = 0.6366197723675814;
// pi/2 = kPiOver2High + kPiOver2Middle + kPiOver2Low; the first two have 33 significant bits, so
// that their products with a quarter-turn count below 2^17 are exact.
constexpr double kPiOver2High = 0x1.921fb544p+0;
constexpr double kPiOver2Middle = 0x1.0b4611a6p-34;
constexpr double kPiOver2Low = 0x1.3198a2e037073p-69;
constexpr double kLargestReduced = 1e5;
// Adding and subtracting 1.5 * 2^52 rounds a double below 2^51 to the nearest whole number.
constexpr double kRoundingShift = 0x1.8p52;

// 1 / n! for the series.
constexpr double Factorial(int n) { return n <= 1 ? 1.0 : n * Factorial(n - 1); }

// sin r and cos r for |r| <= pi/4: the first terms left out, r^19 / 19! and r^18 / 18!, are below
// 1e-19 and 3e-18 there.
SineCosine SeriesOf(double r) {
    const double r2 = r * r;
    const double sinePolynomial =
        1.0 / Factorial(3) -
        r2 * (1.0 / Factorial(5) -
              r2 * (1.0 / Factorial(7) -
                    r2 * (1.0 / Factorial(9) -
                          r2 * (1.0 / Factorial(11) -
                                r2 * (1.0 / Factorial(13) - r2 * (1.0 / Factorial(15) - r2 / Factorial(17)))))));
    const double cosinePolynomial =
        1.0 / Factorial(4) -
        r2 * (1.0 / Factorial(6) -
              r2 * (1.0 / Factorial(8) -
                    r2 * (1.0 / Factorial(10) -
                          r2 * (1.0 / Factorial(12) - r2 * (1.0 / Factorial(14) - r2 / Factorial(16))))));
    return {r - r * r2 * sinePolynomial, 1.0 - r2 * (0.5 - r2 * cosinePolynomial)};
}

}  // namespace

SineCosine SineCosineOf(double x) {
    if (!(std::fabs(x) <= kLargestReduced)) {
        return {std::sin(x), std::cos(x)};
    }
    const double turns = (x * kTwoOverPi + kRoundingShift) - kRoundingShift;
    const double r = ((x - turns * kPiOver2High) - turns * kPiOver2Middle) - turns * kPiOver2Low;
    const SineCosine s = SeriesOf(r);
    switch (static_cast<std::int32_t>(turns) & 3) {
        case 0:
            return s;
        case 1:
            return {s.cosine, -s.sine};
        case 2:
            return {-s.sine, -s.cosine};
        default:
            return {-s.cosine, s.sine};
    }
}

}  // namespace lumok
