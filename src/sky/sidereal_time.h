#pragma once

#include "timecal/julian_date.h"

namespace lumok {

// The Greenwich mean sidereal angle in [0, 2 pi) rad at a universal time.
double GreenwichSiderealTime(JulianDate jd);

}  // namespace lumok
