#include "predict/pass_track.h"

#include <algorithm>
#include <cmath>

#include "elements/satellite_catalogue.h"
#include "orbit/angles.h"
#include "orbit/constants.h"
#include "orbit/vector.h"
#include "sky/earth_model.h"
#include "sky/illumination.h"
#include "sky/look_angles.h"
#include "sky/observer_frame.h"
#include "sky/sun.h"

namespace lumok {
namespace {

constexpr double kSecond = 1.0 / 86400.0;  // days
// The search steps 30 s through a pass, and a dip below the horizon shorter than that is no pass
// of its own to it either; the longest step keeps the rates below valid over the step.
constexpr double kShortestStep = 30.0;  // s
constexpr double kLongestStep = 600.0;  // s
constexpr double kStepMargin = 0.5;
constexpr double kSunMotion = 1.0e-6;  // rad/s, above the sun's own apparent motion

// Seconds before the angle can reach 0 at the rate (rad/s).
double SecondsToZero(double angle, double rate) { return std::fabs(angle) / rate; }

}  // namespace

PassTrack TrackOf(const SatelliteCatalogue& catalogue, std::int32_t index, Observer& site, ModelFamily family,
                  PredictionMode mode) {
    PassTrack track;
    if (const ElementSet* entry = CatalogueEntry(catalogue, index)) {
        track.satellite.emplace(*entry, family);
    }
    track.site = &site;
    track.mode = mode;
    return track;
}

TrackPoint TrackAt(PassTrack& track, JulianDate jd, TrackQuantities quantities) {
    TrackPoint point;
    point.time = jd;
    if (!track.satellite) {
        return point;
    }
    const Propagation propagated = track.satellite->ContinueTo(jd);
    if (!propagated.Succeeded()) {
        return point;
    }
    const Vector& position = propagated.position;
    const Vector& velocity = propagated.velocity;
    Observer& site = *track.site;
    const ObserverFrame frame = ObserverFrameAt(jd, site);
    LookAngles look;
    ComputeLookAngles(frame, position, velocity, look, Azimuth::always, Refraction::none);
    point.propagated = true;
    point.elevation = look.elevation;
    point.azimuth = look.azimuth;
    if (quantities == TrackQuantities::placeOnly) {
        return point;
    }
    // The line of sight turns no faster than the relative speed across the range, plus the
    // horizon's own turn with the earth; the observer moves with the earth's surface.
    const double observerSpeed = kEarthRotationRate * (kEarthEquatorialRadius + site.altitude);
    const double sightRate = (velocity.w + observerSpeed) / look.range + kEarthRotationRate;
    double seconds = SecondsToZero(look.elevation, sightRate);
    if (track.mode == PredictionMode::passes) {
        Vector sun;
        SunPosition(jd, sun);
        LookAngles sunLook;
        ComputeLookAngles(frame, sun, Vector{}, sunLook, Azimuth::always, Refraction::none);
        double depth = -kPi;  // stays so when the earth looks smaller than the sun: never eclipsed
        SatelliteEclipsed(position, sun, depth);
        const double darkness = kDarkSkySunElevation - sunLook.elevation;
        point.visibility = std::min(-depth, darkness);
        // The shadow's depth changes with the satellite's direction from the earth's centre and
        // with the earth's apparent radius, which follows the radial speed.
        const double r = position.w;
        const double radialSpeed = std::fabs(Dot(position, velocity)) / r;
        const double shadowRate = velocity.w / r +
                                  kEarthEquatorialRadius * radialSpeed /
                                      (r * std::sqrt(std::max(r * r - Square(kEarthEquatorialRadius), 1.0))) +
                                  kSunMotion;
        seconds = std::min(
            {seconds, SecondsToZero(depth, shadowRate), SecondsToZero(darkness, kEarthRotationRate + kSunMotion)});
    }
    point.safeStep = std::clamp(kStepMargin * seconds, kShortestStep, kLongestStep) * kSecond;
    return point;
}

double ElevationRate(PassTrack& track, JulianDate jd) {
    constexpr double kHalfSpan = 0.5 * kSecond;
    return (TrackAt(track, jd + kHalfSpan, TrackQuantities::placeOnly).elevation -
            TrackAt(track, jd - kHalfSpan, TrackQuantities::placeOnly).elevation) /
           (2.0 * kHalfSpan);
}

}  // namespace lumok
