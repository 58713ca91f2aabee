#include "sky/observer_frame.h"

#include <cmath>

#include "orbit/angles.h"
#include "sky/earth_model.h"
#include "sky/sidereal_time.h"

namespace lumok {

ObserverFrame ObserverFrameAt(JulianDate jd, const Observer& site) {
    ObserverFrame frame;
    frame.theta = FMod2Pi(GreenwichSiderealTime(jd) + site.longitude);
    frame.sinLatitude = std::sin(site.latitude);
    frame.cosLatitude = std::cos(site.latitude);
    frame.sinTheta = std::sin(frame.theta);
    frame.cosTheta = std::cos(frame.theta);
    const double sinLat = frame.sinLatitude;
    const double k = 1.0 / std::sqrt(1.0 - kEarthEccentricitySquared * sinLat * sinLat);
    const double r = (kEarthEquatorialRadius * k + site.altitude) * frame.cosLatitude;
    frame.position.x = r * frame.cosTheta;
    frame.position.y = r * frame.sinTheta;
    frame.position.z = (kEarthEquatorialRadius * kEarthPolarRatio * kEarthPolarRatio * k + site.altitude) * sinLat;
    frame.velocity.x = -kEarthRotationRate * frame.position.y;
    frame.velocity.y = kEarthRotationRate * frame.position.x;
    frame.velocity.z = 0.0;
    Magnitude(frame.position);
    Magnitude(frame.velocity);
    return frame;
}

}  // namespace lumok
