#pragma once

#include <array>

#include "orbit/vector.h"
#include "timecal/julian_date.h"

namespace lumok {

inline constexpr JulianDate kJ2000 = 2451545.0;

// The rotation from the mean equator and equinox of one date to those of another: the rotation by
// the precession angles zeta, z and theta (IAU 1976, as in Meeus, Astronomical Algorithms,
// chapter 21). It depends on the two dates alone, so a caller turning many vectors makes it once.
struct PrecessionRotation {
    std::array<std::array<double, 3>, 3> m{};  // rows: the later frame's axes in the earlier one
};

PrecessionRotation PrecessionBetween(JulianDate from, JulianDate to);

// Turns v from the rotation's earlier frame to its later one; the magnitude w is left as it is.
void Precess(const PrecessionRotation& rotation, Vector& v);
// Turns v back, from the later frame to the earlier one; the magnitude w is left as it is.
void PrecessBack(const PrecessionRotation& rotation, Vector& v);

// Turns an equatorial vector from the mean equator and equinox of `from` to those of `to`.
void PrecessEquatorial(JulianDate from, JulianDate to, Vector& v);

}  // namespace lumok
