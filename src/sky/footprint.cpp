#include "sky/footprint.h"

#include <algorithm>
#include <cmath>

#include "orbit/angles.h"
#include "sky/earth_model.h"

namespace lumok {

GeodeticPoint FootprintPoint(const GeodeticPoint& subPoint, double bearing) {
    const double lat = subPoint.latitude;
    const double lon = subPoint.longitude;
    // Below the ellipsoid the circle shrinks to the point instead of taking acos past 1.
    const double cosBeta0 = std::min(1.0, kEarthEquatorialRadius / (kEarthEquatorialRadius + subPoint.altitude));
    // The ground diameter (12756.33 km is the earth's diameter as the map draws it) halved,
    // over the earth radius.
    const double beta = 0.5 * (12756.33 * std::acos(cosBeta0)) / kEarthEquatorialRadius;
    const double bearingRad = bearing * kDegreesToRadians;

    GeodeticPoint point;
    point.latitude = ArcSin(std::sin(lat) * std::cos(beta) + std::cos(bearingRad) * std::sin(beta) * std::cos(lat));
    const double num = std::cos(beta) - std::sin(lat) * std::sin(point.latitude);
    const double den = std::cos(lat) * std::cos(point.latitude);

    double lon2;
    if ((bearing == 0.0 && beta > kHalfPi - lat) || (bearing == 180.0 && beta > kHalfPi + lat)) {
        lon2 = lon + kPi;  // the circle passes over the pole in that bearing
    } else if (num == 0.0 || den == 0.0) {
        lon2 = lon;
    } else if (std::fabs(num / den) > 1.0) {
        lon2 = lon;
    } else {
        const double dlon = std::acos(num / den);
        lon2 = 180.0 - bearing >= 0.0 ? lon - dlon : lon + dlon;
    }
    while (lon2 < 0.0) {
        lon2 += kTwoPi;
    }
    while (lon2 > kTwoPi) {
        lon2 -= kTwoPi;
    }
    point.longitude = lon2;
    return point;
}

}  // namespace lumok
