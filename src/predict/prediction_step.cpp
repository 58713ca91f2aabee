#include "predict/prediction_step.h"

#include "orbit/constants.h"
#include "orbit/vector.h"
#include "sky/geodetic.h"
#include "sky/illumination.h"
#include "sky/look_angles.h"
#include "sky/observer_frame.h"
#include "sky/sun.h"

namespace lumok {

StepStatus PredictionStep(JulianDate jd, Propagator& satellite, Observer& site, PredictionMode mode, StepOutputs& out) {
    out.magnitude = kNoMagnitude;
    const Propagation propagated = satellite.ContinueTo(jd);
    if (!propagated.Succeeded()) {
        return StepStatus::Invisible;
    }
    const Vector& position = propagated.position;
    const Vector& velocity = propagated.velocity;
    const ObserverFrame frame = ObserverFrameAt(jd, site);
    LookAngles look;
    ComputeLookAngles(frame, position, velocity, look, Azimuth::onlyAboveHorizon, Refraction::none);
    if (!(look.elevation > 0.0)) {
        return StepStatus::Invisible;
    }

    Vector sun;
    SunPosition(jd, sun);
    double depth = 0.0;
    if (SatelliteEclipsed(position, sun, depth)) {
        return StepStatus::Eclipsed;
    }
    if (mode == PredictionMode::passes) {
        LookAngles sunLook;
        ComputeLookAngles(frame, sun, Vector{}, sunLook, Azimuth::always, Refraction::none);
        if (sunLook.elevation < kDarkSkySunElevation) {
            // The magnitude is a fresh start's, and the search goes on from that start.
            satellite.Restart();
            SatelliteVisibilityState visibility;
            out.magnitude =
                SatelliteVisibility(jd, satellite.ContinueTo(jd), satellite.WorkingSet().catnr, site, visibility);
            return StepStatus::Visible;
        }
        return StepStatus::InSun;
    }
    Vector observerPosition;
    Vector observerVelocity;
    ObserverState(jd, site, observerPosition, observerVelocity);
    double phaseAngle = 0.0;
    out.magnitude = IridiumFlare(sun, position, velocity, observerPosition, phaseAngle, out.flareAngle, out.antenna);
    return out.flareAngle < kFlareThreshold ? StepStatus::Flare : StepStatus::InSun;
}

}  // namespace lumok
