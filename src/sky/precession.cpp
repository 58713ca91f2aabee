#include "sky/precession.h"

#include <cmath>
#include <cstddef>

namespace lumok {
namespace {

constexpr double kDaysPerCentury = 36525.0;
constexpr double kArcsecondsToRadians = 4.84813681109536e-06;

}  // namespace

PrecessionRotation PrecessionBetween(JulianDate from, JulianDate to) {
    const double T = (from - kJ2000) / kDaysPerCentury;
    const double t = (to - from) / kDaysPerCentury;
    const double rate = 2306.2181 + 1.39656 * T - 0.000139 * T * T;
    const double zeta = (rate * t + (0.30188 - 0.000344 * T) * t * t + 0.017998 * t * t * t) * kArcsecondsToRadians;
    const double z = (rate * t + (1.09468 + 0.000066 * T) * t * t + 0.018203 * t * t * t) * kArcsecondsToRadians;
    const double theta =
        ((2004.3109 - 0.85330 * T - 0.000217 * T * T) * t - (0.42665 + 0.000217 * T) * t * t - 0.041833 * t * t * t) *
        kArcsecondsToRadians;
    const double cosZeta = std::cos(zeta);
    const double sinZeta = std::sin(zeta);
    const double cosZ = std::cos(z);
    const double sinZ = std::sin(z);
    const double cosTheta = std::cos(theta);
    const double sinTheta = std::sin(theta);
    PrecessionRotation rotation;
    rotation.m[0] = {cosZeta * cosZ * cosTheta - sinZeta * sinZ, -sinZeta * cosZ * cosTheta - cosZeta * sinZ,
                     -(cosZ * sinTheta)};
    rotation.m[1] = {cosZeta * sinZ * cosTheta + sinZeta * cosZ, -sinZeta * sinZ * cosTheta + cosZeta * cosZ,
                     -(sinZ * sinTheta)};
    rotation.m[2] = {cosZeta * sinTheta, -(sinZeta * sinTheta), cosTheta};
    return rotation;
}

void Precess(const PrecessionRotation& rotation, Vector& v) {
    const auto& m = rotation.m;
    const double x = v.x;
    const double y = v.y;
    const double z = v.z;
    v.x = m[0][0] * x + m[0][1] * y + m[0][2] * z;
    v.y = m[1][0] * x + m[1][1] * y + m[1][2] * z;
    v.z = m[2][0] * x + m[2][1] * y + m[2][2] * z;
}

void PrecessBack(const PrecessionRotation& rotation, Vector& v) {
    // A rotation's inverse is its transpose.
    PrecessionRotation back;
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            back.m[row][column] = rotation.m[column][row];
        }
    }
    Precess(back, v);
}

void PrecessEquatorial(JulianDate from, JulianDate to, Vector& v) { Precess(PrecessionBetween(from, to), v); }

}  // namespace lumok
