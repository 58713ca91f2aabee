#include "sky/precession.h"

#include <cmath>

namespace lumok {
namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;
constexpr double kArcsecondsToRadians = 4.84813681109536e-06;

}  // namespace

void PrecessEquatorial(JulianDate from, JulianDate to, Vector& v) {
    const double T = (from - kJ2000) / kDaysPerCentury;
    const double t = (to - from) / kDaysPerCentury;
    const double rate = 2306.2181 + 1.39656 * T - 0.000139 * T * T;
    const double zeta = (rate * t + (0.30188 - 0.000344 * T) * t * t + 0.017998 * t * t * t) * kArcsecondsToRadians;
    const double z = (rate * t + (1.09468 + 0.000066 * T) * t * t + 0.018203 * t * t * t) * kArcsecondsToRadians;
    const double theta = ((2004.3109 - 0.85330 * T - 0.000217 * T * T) * t - (0.42665 + 0.000217 * T) * t * t -
                          0.041833 * t * t * t) *
                         kArcsecondsToRadians;
    const double cosZeta = std::cos(zeta);
    const double sinZeta = std::sin(zeta);
    const double cosZ = std::cos(z);
    const double sinZ = std::sin(z);
    const double cosTheta = std::cos(theta);
    const double sinTheta = std::sin(theta);
    const double x = v.x;
    const double y = v.y;
    const double w = v.z;
    v.x = (cosZeta * cosZ * cosTheta - sinZeta * sinZ) * x + (-sinZeta * cosZ * cosTheta - cosZeta * sinZ) * y -
          cosZ * sinTheta * w;
    v.y = (cosZeta * sinZ * cosTheta + sinZeta * cosZ) * x + (-sinZeta * sinZ * cosTheta + cosZeta * cosZ) * y -
          sinZ * sinTheta * w;
    v.z = cosZeta * sinTheta * x - sinZeta * sinTheta * y + cosTheta * w;
}

}  // namespace lumok
