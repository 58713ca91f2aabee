#pragma once

#include "sky/observer.h"
#include "timecal/julian_date.h"

namespace lumok {

// Both lunar theories count days from 1980 January 0.0.
inline constexpr JulianDate kMoonEpoch = 2444238.5;

// Azimuth and elevation (corrected for parallax) of the moon for the observer's latitude and
// longitude, d days after kMoonEpoch; look.range receives the moon's distance as a fraction of
// its mean distance, rangeRate is not written. The sub-lunar point: latitude the declination,
// longitude in [0, 2 pi), altitude 384403 km, theta not written.
void MoonPosition(double d, const Observer& site, LookAngles& look, GeodeticPoint& subLunarPoint);

// The sub-lunar point of MoonPosition at a date.
void SubLunarPoint(JulianDate jd, GeodeticPoint& point);

struct MoonPhaseValues {
    double illuminatedFraction = 0.0;  // 0 to 1
    double ageAngle = 0.0;             // rad in [0, 2 pi): 0 at new moon, pi at full moon
    double moonDistance = 0.0;         // km
    double moonDiameter = 0.0;         // degrees
    double sunDistance = 0.0;          // km
    double sunDiameter = 0.0;          // degrees
};

// The moon's phase, and the apparent sizes of moon and sun, from their mean elements.
MoonPhaseValues MoonPhase(JulianDate jd);

}  // namespace lumok
