#pragma once

#include <cmath>
#include <limits>

// Brent's method (R. P. Brent, "Algorithms for Minimization without Derivatives", 1973, chapter 4):
// bisection guarded inverse quadratic interpolation, for a continuous function bracketed by a
// change of sign.
namespace lumok {

// The point of [a, b] within tolerance of a zero of f, given fa = f(a) and fb = f(b) of opposite
// signs (or one of them 0).
template <typename Function>
double FindRoot(Function&& f, double a, double b, double fa, double fb, double tolerance) {
    if (fa == 0.0) {
        return a;
    }
    if (fb == 0.0) {
        return b;
    }
    double c = a;
    double fc = fa;
    double d = b - a;
    double e = d;
    for (int iteration = 0; iteration < 100; ++iteration) {
        if ((fb > 0.0) == (fc > 0.0)) {
            c = a;
            fc = fa;
            d = b - a;
            e = d;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double half = 2.0 * std::numeric_limits<double>::epsilon() * std::fabs(b) + 0.5 * tolerance;
        const double middle = 0.5 * (c - b);
        if (std::fabs(middle) <= half || fb == 0.0) {
            return b;
        }
        if (std::fabs(e) >= half && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p = 0.0;
            double q = 0.0;
            if (a == c) {
                p = 2.0 * middle * s;
                q = 1.0 - s;
            } else {
                const double r = fb / fc;
                const double t = fa / fc;
                p = s * (2.0 * middle * t * (t - r) - (b - a) * (r - 1.0));
                q = (t - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0) {
                q = -q;
            } else {
                p = -p;
            }
            if (2.0 * p < std::fmin(3.0 * middle * q - std::fabs(half * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = middle;
                e = d;
            }
        } else {
            d = middle;
            e = d;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > half ? d : (middle > 0.0 ? half : -half);
        fb = f(b);
    }
    return b;
}

// The point of [a, b] within tolerance of a smallest value of f, by golden-section search; f is
// taken to have one minimum in the interval.
template <typename Function>
double FindMinimum(Function&& f, double a, double b, double tolerance) {
    constexpr double kGolden = 0.3819660112501051;  // (3 - sqrt 5) / 2
    double x1 = a + kGolden * (b - a);
    double x2 = b - kGolden * (b - a);
    double f1 = f(x1);
    double f2 = f(x2);
    while (b - a > tolerance) {
        if (f1 <= f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = a + kGolden * (b - a);
            f1 = f(x1);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = b - kGolden * (b - a);
            f2 = f(x2);
        }
    }
    return f1 <= f2 ? x1 : x2;
}

}  // namespace lumok
