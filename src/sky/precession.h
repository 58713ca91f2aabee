#pragma once

#include "orbit/vector.h"
#include "timecal/julian_date.h"

namespace lumok {

// Turns an equatorial vector from the mean equator and equinox of `from` to those of `to`: the
// rotation by the precession angles zeta, z and theta (IAU 1976, as in Meeus, Astronomical
// Algorithms, chapter 21). The magnitude w is left as it is.
void PrecessEquatorial(JulianDate from, JulianDate to, Vector& v);

}  // namespace lumok
