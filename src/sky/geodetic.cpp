#include "sky/geodetic.h"

#include <cmath>

#include "orbit/angles.h"
#include "sky/earth_model.h"
#include "sky/observer_frame.h"
#include "sky/sidereal_time.h"

namespace lumok {

void ObserverState(JulianDate jd, Observer& site, Vector& position, Vector& velocity) {
    const ObserverFrame frame = ObserverFrameAt(jd, site);
    site.theta = frame.theta;
    position = frame.position;
    velocity = frame.velocity;
}

void GeodeticToPosition(JulianDate jd, const GeodeticPoint& point, Vector& position) {
    const double angle = point.longitude + GreenwichSiderealTime(jd);
    const double lst = ArcTanSinCos(std::sin(angle), std::cos(angle));
    const double psi = std::atan(std::tan(point.latitude) * kEarthPolarRatio * kEarthPolarRatio);
    const double cosPsi = std::cos(psi);
    const double radius =
        point.altitude + kEarthPolarRadius / std::sqrt(1.0 - kEarthEccentricitySquared * cosPsi * cosPsi);
    position.x = std::cos(lst) * cosPsi * radius;
    position.y = std::sin(lst) * cosPsi * radius;
    position.z = std::sin(psi) * radius;
}

int PositionToGeodetic(JulianDate jd, const Vector& position, GeodeticPoint& point) {
    point.theta = ArcTanSinCos(position.y, position.x);
    point.longitude = FMod2Pi(point.theta - GreenwichSiderealTime(jd));
    const double r = std::sqrt(position.x * position.x + position.y * position.y);
    double latitude = ArcTanSinCos(position.z, r);
    double k = 1.0;
    int passes = 0;
    while (passes < 10) {
        ++passes;
        const double phi = latitude;
        const double sinPhi = std::sin(phi);
        k = 1.0 / std::sqrt(1.0 - kEarthEccentricitySquared * sinPhi * sinPhi);
        latitude = ArcTanSinCos(position.z + kEarthRadiusEccentricitySquared * k * sinPhi, r);
        if (std::fabs(latitude - phi) < 1e-6) {
            break;
        }
    }
    point.altitude = r / std::cos(latitude) - kEarthEquatorialRadius * k;
    // ArcTanSinCos answers in [0, 2 pi): southern latitudes come back near 2 pi.
    if (latitude > kHalfPi) {
        latitude -= kTwoPi;
    }
    point.latitude = latitude;
    return passes;
}

}  // namespace lumok
