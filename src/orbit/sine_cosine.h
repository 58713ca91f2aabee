#pragma once

#include <cmath>

// Sine and cosine of one angle as a pair, and the pair of a slightly larger angle from it.
namespace lumok {

struct SineCosine {
    double sine = 0.0;
    double cosine = 1.0;
};

// The models' sine and cosine, taken together: the angle reduced by quarter turns (pi/2 in three
// parts, so that the remainder keeps its bits) and the Taylor series of both to their 18th
// power. Within 2.3e-16 of the library's values (2.5 units in the last place at worst), at under
// half its cost. Angles beyond 1e5 radians, infinities and not-a-number take the library's.
SineCosine SineCosineOf(double x);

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
