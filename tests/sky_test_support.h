#pragma once

#include <cmath>

#include "orbit/angles.h"
#include "orbit/vector.h"
#include "sky/observer.h"
#include "sky/sun.h"

namespace lumok::test {

inline constexpr double kDeg = kPi / 180.0;

// An observer at the latitude and longitude (degrees) and altitude (km), with the latitude's sine
// and cosine that the star look angles read.
inline Observer MakeObserver(double latitudeDeg, double longitudeDeg, double altitudeKm = 0.0) {
    Observer o;
    o.latitude = latitudeDeg * kDeg;
    o.longitude = longitudeDeg * kDeg;
    o.altitude = altitudeKm;
    o.sinLatitude = std::sin(o.latitude);
    o.cosLatitude = std::cos(o.latitude);
    return o;
}

// A direction in spherical coordinates of the vector's own frame: right ascension and declination
// for an equatorial vector.
struct Spherical {
    double longitude;  // degrees, [0, 360)
    double latitude;   // degrees
    double distance;   // AU
};

inline Spherical Equatorial(const Vector& v) {
    double ra = std::atan2(v.y, v.x) / kDeg;
    if (ra < 0.0) {
        ra += 360.0;
    }
    const double r = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {ra, std::asin(v.z / r) / kDeg, r / kAstronomicalUnit};
}

}  // namespace lumok::test
