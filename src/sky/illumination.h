#pragma once

#include <cstdint>

#include "elements/element_set.h"
#include "orbit/propagation.h"
#include "orbit/propagator.h"
#include "orbit/vector.h"
#include "sky/observer.h"
#include "timecal/julian_date.h"

namespace lumok {

inline constexpr double kSunRadius = 696000.0;  // km

// True when the satellite (earth-centred, km) is in the earth's shadow for the sun's position
// (km). depth (rad) is the earth's apparent radius less the sun's and less their separation;
// it is left unwritten when the sun looks larger than the earth.
bool SatelliteEclipsed(const Vector& satellite, const Vector& sun, double& depth);

// 5 log10(range / illuminatedFraction) added to the standard magnitude less 15.75, or
// kNoMagnitude when that is above 80 (as it is for an unknown standard magnitude and for an
// unlit face). range from the observer in km, the fraction from 0 to 1.
double VisualMagnitude(double standardMagnitude, double range, double illuminatedFraction);

// What SatelliteVisibility finds besides the magnitude.
struct SatelliteVisibilityState {
    Vector position;           // km
    Vector velocity;           // km/s
    LookAngles look;           // always with azimuth, no refraction
    Vector observerPosition;   // km
    double illuminated = 0.0;  // percent; left as it was when eclipsed
    double phaseAngle = 0.0;   // degrees; left as it was when eclipsed
    bool eclipsed = false;
    double depth = 0.0;  // rad; left as it was when the sun looks larger than the earth
    PropagationError propagation = PropagationError::none;
};

// The satellite's visual magnitude at jd for the observer, from its propagation to jd (made by the
// caller, so that the report can time it), or kNoMagnitude when it is eclipsed, its standard
// magnitude is unknown, or the propagation failed.
double SatelliteVisibility(JulianDate jd, const Propagation& propagated, std::int32_t catnr, Observer& site,
                           SatelliteVisibilityState& state);
// The same, asking the started satellite for jd.
double SatelliteVisibility(JulianDate jd, const Propagator& satellite, Observer& site, SatelliteVisibilityState& state);

}  // namespace lumok
