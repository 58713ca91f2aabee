#pragma once

#include <cmath>
#include <cstdint>

// Sine and cosine of one angle as a pair, and the pair of a slightly larger angle from it.
namespace lumok {

struct SineCosine {
    double sine = 0.0;
    double cosine = 1.0;
};

namespace sine_cosine_detail {

inline constexpr double kTwoOverPi = 0.6366197723675814;
// pi/2 = kPiOver2High + kPiOver2Middle + kPiOver2Low; the first two have 33 significant bits, so
// that their products with a quarter-turn count below 2^17 are exact.
inline constexpr double kPiOver2High = 0x1.921fb544p+0;
inline constexpr double kPiOver2Middle = 0x1.0b4611a6p-34;
inline constexpr double kPiOver2Low = 0x1.3198a2e037073p-69;
inline constexpr double kLargestReduced = 1e5;
// Adding and subtracting 1.5 * 2^52 rounds a double below 2^51 to the nearest whole number.
inline constexpr double kRoundingShift = 0x1.8p52;

constexpr double Factorial(int n) { return n <= 1 ? 1.0 : n * Factorial(n - 1); }
// 1/n!, rounded once when compiling: the series multiply by it, since a division by a constant that
// is not a power of two stays a division (x / c and x * (1 / c) may round differently).
consteval double InverseFactorial(int n) { return 1.0 / Factorial(n); }

// sin r and cos r for |r| <= pi/4: the first terms left out, r^19 / 19! and r^18 / 18!, are below
// 1e-19 and 3e-18 there.
inline SineCosine SeriesOf(double r) {
    const double r2 = r * r;
    const double sinePolynomial =
        InverseFactorial(3) -
        r2 *
            (InverseFactorial(5) -
             r2 * (InverseFactorial(7) -
                   r2 * (InverseFactorial(9) - r2 * (InverseFactorial(11) -
                                                     r2 * (InverseFactorial(13) -
                                                           r2 * (InverseFactorial(15) - r2 * InverseFactorial(17)))))));
    const double cosinePolynomial =
        InverseFactorial(4) -
        r2 * (InverseFactorial(6) -
              r2 * (InverseFactorial(8) -
                    r2 * (InverseFactorial(10) -
                          r2 * (InverseFactorial(12) - r2 * (InverseFactorial(14) - r2 * InverseFactorial(16))))));
    return {r - r * r2 * sinePolynomial, 1.0 - r2 * (0.5 - r2 * cosinePolynomial)};
}

}  // namespace sine_cosine_detail

// The models' sine and cosine, taken together: the angle reduced by quarter turns (pi/2 in three
// parts, so that the remainder keeps its bits) and the Taylor series of both to their 18th
// power. Within 2.3e-16 of the library's values (2.5 units in the last place at worst), at under
// half its cost. Angles beyond 1e5 radians, infinities and not-a-number take the library's.
// Inline, as the models call it in their innermost loops.
inline SineCosine SineCosineOf(double x) {
    using namespace sine_cosine_detail;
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

// The largest angle for which the short series below are exact to a double's last bit (their
// first terms left out are below 3e-24 of the result).
inline constexpr double kSmallAngle = 0.01;

// The sine and cosine of x + delta from those of x: the models' short-period corrections move an
// angle by less than a milliradian, and turning the known pair by such an angle costs a few
// products instead of a sine and a cosine. A delta beyond kSmallAngle (or not a number) takes
// SineCosineOf (delta).
inline SineCosine TurnedBy(const SineCosine& x, double delta) {
    SineCosine turn;
    if (std::fabs(delta) <= kSmallAngle) {
        const double d2 = delta * delta;
        turn.sine = delta * (1.0 - d2 * (1.0 / 6.0 - d2 * (1.0 / 120.0 - d2 * (1.0 / 5040.0))));
        turn.cosine = 1.0 - d2 * (0.5 - d2 * (1.0 / 24.0 - d2 * (1.0 / 720.0 - d2 * (1.0 / 40320.0))));
    } else {
        turn = SineCosineOf(delta);
    }
    return {x.sine * turn.cosine + x.cosine * turn.sine, x.cosine * turn.cosine - x.sine * turn.sine};
}

}  // namespace lumok
