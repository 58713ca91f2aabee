#include "predict/prediction_step.h"

#include "orbit/constants.h"
#include "orbit/vector.h"
#include "sky/geodetic.h"
#include "sky/illumination.h"
#include "sky/look_angles.h"
#include "sky/sun.h"

namespace lumok {

StepStatus PredictionStep(JulianDate jd, PredictionSatellite& satellite, std::int32_t index, Observer& observer,
                          std::uint8_t start, bool flareMode, ModelFamily family, StepOutputs& out) {
    out.magnitude = kNoMagnitude;
    // The front end's propagation, with the epoch's date kept from the start instead of being
    // converted again at every step.
    if (!PrepareWorkingSet(index, satellite.working, start)) {
        out.propagationMs = kNoPropagation;
        return StepStatus::Invisible;
    }
    if (start == 0) {
        satellite.epoch = EpochToJulianDate(satellite.working.epoch);
    }
    Vector position;
    Vector velocity;
    out.propagationMs = PropagateSinceEpoch((jd - satellite.epoch) * kXmnpda, satellite.working, velocity, position,
                                            start, family);
    if (out.propagationMs == kNoPropagation) {
        return StepStatus::Invisible;
    }
    LookAngles look;
    ComputeLookAngles(jd, position, velocity, observer, look, 0, 0);
    if (!(look.elevation > 0.0)) {
        return StepStatus::Invisible;
    }

    Vector sun;
    SunPosition(jd, sun);
    double depth = 0.0;
    if (SatelliteEclipsed(position, sun, depth)) {
        return StepStatus::Eclipsed;
    }
    if (!flareMode) {
        LookAngles sunLook;
        ComputeLookAngles(jd, sun, Vector{}, observer, sunLook, 1, 0);
        if (sunLook.elevation < kDarkSkySunElevation) {
            SatelliteVisibilityState visibility;
            out.magnitude = SatelliteVisibility(jd, satellite.working, index, observer, family, visibility);
            return StepStatus::Visible;
        }
        return StepStatus::InSun;
    }
    Vector observerPosition;
    Vector observerVelocity;
    ObserverState(jd, observer, observerPosition, observerVelocity);
    double phaseAngle = 0.0;
    out.magnitude = IridiumFlare(sun, position, velocity, observerPosition, phaseAngle, out.flareAngle, out.antenna);
    return out.flareAngle < kFlareThreshold ? StepStatus::Flare : StepStatus::InSun;
}

}  // namespace lumok
