#include "sky/illumination.h"

#include <cmath>

#include "orbit/angles.h"
#include "sky/earth_model.h"
#include "sky/geodetic.h"
#include "sky/look_angles.h"
#include "sky/magnitude_marker.h"
#include "sky/observer_frame.h"
#include "sky/satellite_size.h"
#include "sky/sun.h"

namespace lumok {
namespace {

constexpr double kMagnitudeOffset = 15.75;
constexpr double kFiveOverLn10 = 2.17147241;
constexpr double kHighestMagnitude = 80.0;

}  // namespace

bool SatelliteEclipsed(const Vector& satellite, const Vector& sun, double& depth) {
    Vector toEarth = satellite;
    const double rhoEarth = ArcSin(kEarthEquatorialRadius / Magnitude(toEarth));
    Vector toSun;
    const double rhoSun = ArcSin(kSunRadius / VectorSubtract(sun, satellite, toSun));
    if (rhoEarth < rhoSun) {
        return false;
    }
    ScaleVector(-1.0, toEarth);
    Vector sunFromEarth = sun;
    const double separation = AngleBetween(sunFromEarth, toEarth);
    depth = rhoEarth - rhoSun - separation;
    return depth >= 0.0;
}

double VisualMagnitude(double standardMagnitude, double range, double illuminatedFraction) {
    const double m = (standardMagnitude - kMagnitudeOffset) + kFiveOverLn10 * std::log(range / illuminatedFraction);
    // Also catches the not-a-number of a range that is not positive.
    return m <= kHighestMagnitude ? m : kNoMagnitude;
}

double SatelliteVisibility(JulianDate jd, const Propagation& propagated, std::int32_t catnr, Observer& site,
                           SatelliteVisibilityState& state) {
    Vector sun;
    SunPosition(jd, sun);
    state.position = propagated.position;
    state.velocity = propagated.velocity;
    state.propagation = propagated.error;
    if (!propagated.Succeeded()) {
        return kNoMagnitude;
    }
    ComputeLookAngles(ObserverFrameAt(jd, site), state.position, state.velocity, state.look, Azimuth::always,
                      Refraction::none);
    Vector observerVelocity;
    ObserverState(jd, site, state.observerPosition, observerVelocity);
    state.eclipsed = SatelliteEclipsed(state.position, sun, state.depth);
    if (state.eclipsed) {
        return kNoMagnitude;
    }
    const double standard = StandardMagnitude(catnr);
    Vector toSun;
    Vector toObserver;
    VectorSubtract(sun, state.position, toSun);
    VectorSubtract(state.observerPosition, state.position, toObserver);
    const double phase = AngleBetween(toSun, toObserver);
    const double fraction = (1.0 + std::cos(phase)) / 2.0;
    // The range, not the difference of the two distances from the earth's centre: those agree
    // only at the zenith, and near the horizon the difference is a fraction of the range.
    const double range = toObserver.w;
    state.illuminated = fraction * 100.0;
    state.phaseAngle = phase * kRadiansToDegrees;
    return VisualMagnitude(standard, range, fraction);
}

double SatelliteVisibility(JulianDate jd, const Propagator& satellite, Observer& site,
                           SatelliteVisibilityState& state) {
    return SatelliteVisibility(jd, satellite.At(jd), satellite.WorkingSet().catnr, site, state);
}

}  // namespace lumok
