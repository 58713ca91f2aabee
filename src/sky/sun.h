#pragma once

#include "orbit/vector.h"
#include "sky/observer.h"
#include "timecal/julian_date.h"

namespace lumok {

inline constexpr double kAstronomicalUnit = 149597870.691;  // km
inline constexpr double kArcsecondsToRadians = 4.8481368110953598e-6;

// TT - UT in seconds.
double DeltaT(JulianDate jd);

// The mean obliquity of the ecliptic (rad), Laskar's series, taking the UT date as it stands.
double MeanObliquity(JulianDate jd);

// The sun's earth-centred position (km, equator and equinox of date) from Meeus's low-precision
// solar coordinates; w is the earth-sun distance.
void SunPosition(JulianDate jd, Vector& position);

// The point under the sun; its altitude is the sun's height above the ellipsoid.
void SubSolarPoint(JulianDate jd, GeodeticPoint& point);

}  // namespace lumok
