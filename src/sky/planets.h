#pragma once

#include <array>

#include "orbit/vector.h"
#include "timecal/julian_date.h"

namespace lumok {

inline constexpr int kPlanetCount = 9;  // 0 Earth, 1 Mercury ... 8 Pluto

// Fixed osculating elements of one body.
struct PlanetElements {
    std::array<char, 16> name{};  // blank-padded to 15 characters
    JulianDate epoch = 0.0;
    double inclination = 0.0;    // rad, to the ecliptic
    double node = 0.0;           // rad
    double perihelion = 0.0;     // rad; for the earth the longitude of perihelion
    double semiMajorAxis = 0.0;  // AU
    double dailyMotion = 0.0;    // rad/day; 0 means from Kepler's third law
    double eccentricity = 0.0;
    double meanAnomaly = 0.0;  // rad at the epoch
    JulianDate obliquityEpoch = 0.0;
    double magnitude = 0.0;     // carried, not read
    double semiDiameter = 0.0;  // arcsec at 1 AU; carried, not read
};

extern const std::array<PlanetElements, kPlanetCount> planetElements;

// The body's heliocentric position (km) in equatorial axes of the earth record's fixed
// obliquity; w is the sun-body distance.
void PlanetHeliocentric(JulianDate jd, int body, Vector& position);

// The body seen from the earth's centre (km); body 0 gives the sun in the elements' frame, the
// planets precessed to the mean equator and equinox of jd.
void PlanetGeocentric(JulianDate jd, int body, Vector& position);

}  // namespace lumok
