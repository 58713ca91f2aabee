#include "predict/prediction_step.h"

#include "orbit/constants.h"
#include "orbit/vector.h"
#include "sky/geodetic.h"
#include "sky/illumination.h"
#include "sky/look_angles.h"
#include "sky/observer_frame.h"
#include "sky/sun.h"

namespace lumok {
namespace {

// The entry form of the front end's preparation, answering as the index form does.
bool Prepared(const ElementSet& entry, ElementSet& working, Start start) {
    PrepareWorkingSet(entry, working, start);
    return true;
}

bool Prepared(std::int32_t index, ElementSet& working, Start start) { return PrepareWorkingSet(index, working, start); }

// Both forms of PredictionStep: Source is a catalogue entry or its index, and reaches the
// matching forms of the front end and of SatelliteVisibility.
template <typename Source>
StepStatus Step(JulianDate jd, PredictionSatellite& satellite, const Source& source, Observer& site, Start start,
                PredictionMode mode, ModelFamily family, StepOutputs& out) {
    out.magnitude = kNoMagnitude;
    // The front end's propagation, with the epoch's date kept from the start instead of being
    // converted again at every step.
    if (!Prepared(source, satellite.working, start)) {
        return StepStatus::Invisible;
    }
    if (start == Start::fresh) {
        satellite.epoch = EpochToJulianDate(satellite.working.epoch);
    }
    Vector position;
    Vector velocity;
    if (!PropagateSinceEpochUntimed((jd - satellite.epoch) * kXmnpda, satellite.working, position, velocity, start,
                                    family)) {
        return StepStatus::Invisible;
    }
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
            SatelliteVisibilityState visibility;
            out.magnitude = SatelliteVisibility(jd, satellite.working, source, site, family, visibility);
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

}  // namespace

StepStatus PredictionStep(JulianDate jd, PredictionSatellite& satellite, const ElementSet& entry, Observer& site,
                          Start start, PredictionMode mode, ModelFamily family, StepOutputs& out) {
    return Step(jd, satellite, entry, site, start, mode, family, out);
}

StepStatus PredictionStep(JulianDate jd, PredictionSatellite& satellite, std::int32_t index, Observer& site,
                          Start start, PredictionMode mode, ModelFamily family, StepOutputs& out) {
    return Step(jd, satellite, index, site, start, mode, family, out);
}

}  // namespace lumok
