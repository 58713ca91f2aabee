#pragma once

#include "orbit/vector.h"
#include "sky/observer.h"
#include "timecal/julian_date.h"

namespace lumok {

// The position and velocity of the observer's frame at jd (see ObserverFrameAt); writes the
// observer's local sidereal time into its theta.
void ObserverState(JulianDate jd, Observer& site, Vector& position, Vector& velocity);

// Earth-centred position (km) of a point by its geocentric latitude; the altitude is added
// along the radius. The magnitude is not set.
void GeodeticToPosition(JulianDate jd, const GeodeticPoint& point, Vector& position);

// The point under an earth-centred position in km; longitude in [0, 2 pi), latitude in
// [-pi/2, pi/2], theta the position's right ascension. Returns the latitude passes made (1 to 10).
int PositionToGeodetic(JulianDate jd, const Vector& position, GeodeticPoint& point);

}  // namespace lumok
