#pragma once

#include <cmath>

// Sine and cosine of one angle as a pair, and the pair of a slightly larger angle from it: the
// models' short-period corrections move an angle by less than a milliradian, and turning the known
// pair by such an angle costs a few products instead of a sine and a cosine.
namespace lumok {

struct SineCosine {
    double sine = 0.0;
    double cosine = 1.0;
};

// The compiler computes the two together.
inline SineCosine SineCosineOf(double x) { return {std::sin(x), std::cos(x)}; }

// The largest angle for which the short series below are exact to a double's last bit (their
// first terms left out are below 3e-24 of the result).
inline constexpr double kSmallAngle = 0.01;

// The sine and cosine of x + delta from those of x; a delta beyond kSmallAngle (or not a number)
// takes the library's sine and cosine of delta.
inline SineCosine TurnedBy(const SineCosine& x, double delta) {
    double sine = 0.0;
    double cosine = 0.0;
    if (std::fabs(delta) <= kSmallAngle) {
        const double d2 = delta * delta;
        sine = delta * (1.0 - d2 * (1.0 / 6.0 - d2 * (1.0 / 120.0 - d2 * (1.0 / 5040.0))));
        cosine = 1.0 - d2 * (0.5 - d2 * (1.0 / 24.0 - d2 * (1.0 / 720.0 - d2 * (1.0 / 40320.0))));
    } else {
        sine = std::sin(delta);
        cosine = std::cos(delta);
    }
    return {x.sine * cosine + x.cosine * sine, x.cosine * cosine - x.sine * sine};
}

}  // namespace lumok
