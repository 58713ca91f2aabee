#pragma once

#include <cstdint>

#include "orbit/vector.h"
#include "sky/observer.h"
#include "timecal/julian_date.h"

namespace lumok {

// Look angles of an object (earth-centred position in km, velocity in km/s) from the observer,
// whose theta it refreshes. Azimuth and range rate are computed, and refraction applied when
// `refraction` is 1, only for an object at or above the horizon or with `alwaysAzimuth` set;
// otherwise both are 0 and the result is false. Keeps a cache for repeated calls at one time;
// user-interface thread only.
bool ComputeLookAngles(JulianDate jd, const Vector& position, const Vector& velocity, Observer& observer,
                       LookAngles& look, std::uint8_t alwaysAzimuth, std::int32_t refraction);

}  // namespace lumok
