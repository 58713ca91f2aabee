#pragma once

namespace lumok {

// A place on (or above) the rotating earth.
struct GeodeticPoint {
    double latitude = 0.0;   // rad, geodetic, north positive
    double longitude = 0.0;  // rad, east positive
    double altitude = 0.0;   // km above the ellipsoid
    // rad in [0, 2 pi): the observer's local sidereal time, or for a point computed from a
    // position the right ascension of that position.
    double theta = 0.0;
};

// Where the system stands when no stored settings exist.
inline constexpr double kDefaultObserverLatitude = 0.8862153623096488;   // 50.7764 degrees north
inline constexpr double kDefaultObserverLongitude = 0.3339408271010831;  // 19.1334 degrees east
inline constexpr double kDefaultObserverAltitude = 0.03;                 // km

// The observer's location; the longitude is used as entered, not reduced.
struct Observer : GeodeticPoint {
    // Of latitude, as ObserverAt sets them.
    double sinLatitude = 0.0;
    double cosLatitude = 0.0;
};

// An observer at the latitude and longitude (rad) and altitude (km), with the sine and cosine of
// its latitude.
Observer ObserverAt(double latitude, double longitude, double altitude);

// The observer at the default location.
Observer DefaultObserver();

// Seen from the observer.
struct LookAngles {
    double azimuth = 0.0;    // rad from north through east, [0, 2 pi)
    double elevation = 0.0;  // rad, [-pi/2, pi/2], refraction included when asked for
    double range = 0.0;      // km
    double rangeRate = 0.0;  // km/s, positive when receding
};

}  // namespace lumok
