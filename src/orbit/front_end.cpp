#include "orbit/front_end.h"

#include <cmath>

#include "elements/satellite_catalogue.h"
#include "elements/working_set.h"
#include "orbit/angles.h"
#include "orbit/constants.h"
#include "orbit/model_state.h"
#include "orbit/not_a_number.h"
#include "orbit/original_elements.h"
#include "orbit/sdp4.h"
#include "orbit/sdp8.h"
#include "orbit/sgp4.h"
#include "orbit/sgp8.h"
#include "platform/tick_count.h"

namespace lumok {
namespace {

void SetNotANumber(Vector& position, Vector& velocity) {
    position = {kNaN, kNaN, kNaN, kNaN};
    velocity = {kNaN, kNaN, kNaN, kNaN};
}

// Step 2 of a propagation, for a working set already prepared.
double TimeSinceEpoch(JulianDate jd, const ElementSet& working) {
    return (jd - EpochToJulianDate(working.epoch)) * kXmnpda;
}

// The model for the call, or nullptr (the outputs then set to not-a-number) when the family is
// none or tsince is out of range.
ModelEntry ModelForCall(double tsince, const ElementSet& working, ModelFamily family, Vector& position,
                        Vector& velocity) {
    const ModelEntry model = ChooseModel(family, working.deep);
    if (model == nullptr || !(std::fabs(tsince) <= kLongestTimeSinceEpoch)) {
        SetNotANumber(position, velocity);
        return nullptr;
    }
    return model;
}

// Step 4 after the model call: kilometres, and whether the state is an orbit.
bool ScaledOrbitState(Vector& position, Vector& velocity) {
    ScaleState(position, velocity);
    return IsOrbitState(position, velocity);
}

}  // namespace

ModelEntry ChooseModel(ModelFamily family, std::int32_t deep) {
    switch (family) {
        case ModelFamily::sgp4:
            return deep != 0 ? Sdp4 : Sgp4;
        case ModelFamily::sgp8:
            return deep != 0 ? Sdp8 : Sgp8;
    }
    return nullptr;
}

std::string_view ModelName(ModelFamily family, std::int32_t deep) {
    switch (family) {
        case ModelFamily::sgp4:
            return deep != 0 ? "SDP4" : "SGP4";
        case ModelFamily::sgp8:
            return deep != 0 ? "SDP8" : "SGP8";
    }
    return "";
}

std::int32_t PrepareElementSet(ElementSet& working) {
    working.xnodeo *= kDegreesToRadians;
    working.omegao *= kDegreesToRadians;
    working.xmo *= kDegreesToRadians;
    working.xincl *= kDegreesToRadians;
    working.xno = working.xno * kTwoPi / kXmnpda;
    working.xndt2o *= 3.0300855069346e-06;
    working.xndd6o = working.xndd6o * kTwoPi / 2985984000.0;
    working.bstar /= kAe;

    // The report's recovered mean motion XNODP decides between near-earth and deep space.
    const double xnodp =
        RecoverOriginalElements(working.xno, working.eo, working.xincl, RecoveryArithmetic::frontEndPeriod).xnodp;
    working.period = kTwoPi / xnodp;
    return working.period >= kDeepSpacePeriod ? 1 : 0;
}

bool IsOrbitState(const Vector& position, const Vector& velocity) {
    return IsFinite(position) && IsFinite(velocity) && position.w >= kXkmper;
}

void ScaleState(Vector& position, Vector& velocity) {
    ScaleVector(kXkmper, position);
    ScaleVector(kVelocityToKmPerSecond, velocity);
}

void PrepareWorkingSet(const ElementSet& entry, ElementSet& working, Start start) {
    if (start == Start::continued) {
        return;
    }
    ResetModelState();
    CopyToWorkingSet(entry, working);
    working.deep = PrepareElementSet(working);
}

bool PrepareWorkingSet(std::int32_t index, ElementSet& working, Start start) {
    if (start == Start::continued) {
        return true;
    }
    const ElementSet* entry = CatalogueEntry(index);
    if (entry == nullptr) {
        ResetModelState();
        return false;
    }
    PrepareWorkingSet(*entry, working, start);
    return true;
}

std::int32_t PropagateSinceEpoch(double tsince, const ElementSet& working, Vector& position, Vector& velocity,
                                 Start start, ModelFamily family) {
    const ModelEntry model = ModelForCall(tsince, working, family, position, velocity);
    if (model == nullptr) {
        return kNoPropagation;
    }
    const std::uint32_t before = platform::TickCountMs();
    model(tsince, working, position, velocity, start);
    const std::uint32_t after = platform::TickCountMs();
    if (!ScaledOrbitState(position, velocity)) {
        return kNoPropagation;
    }
    return static_cast<std::int32_t>(after - before);
}

bool PropagateSinceEpochUntimed(double tsince, const ElementSet& working, Vector& position, Vector& velocity,
                                Start start, ModelFamily family) {
    const ModelEntry model = ModelForCall(tsince, working, family, position, velocity);
    if (model == nullptr) {
        return false;
    }
    model(tsince, working, position, velocity, start);
    return ScaledOrbitState(position, velocity);
}

std::int32_t PropagateTimed(JulianDate jd, ElementSet& working, const ElementSet& entry, Vector& position,
                            Vector& velocity, Start start, ModelFamily family) {
    PrepareWorkingSet(entry, working, start);
    return PropagateSinceEpoch(TimeSinceEpoch(jd, working), working, position, velocity, start, family);
}

std::int32_t PropagateTimed(JulianDate jd, ElementSet& working, std::int32_t index, Vector& position, Vector& velocity,
                            Start start, ModelFamily family) {
    if (!PrepareWorkingSet(index, working, start)) {
        SetNotANumber(position, velocity);
        return kNoPropagation;
    }
    return PropagateSinceEpoch(TimeSinceEpoch(jd, working), working, position, velocity, start, family);
}

bool PropagateUntimed(JulianDate jd, ElementSet& working, const ElementSet& entry, Vector& position, Vector& velocity,
                      Start start, ModelFamily family) {
    PrepareWorkingSet(entry, working, start);
    return PropagateSinceEpochUntimed(TimeSinceEpoch(jd, working), working, position, velocity, start, family);
}

bool PropagateUntimed(JulianDate jd, ElementSet& working, std::int32_t index, Vector& position, Vector& velocity,
                      Start start, ModelFamily family) {
    if (!PrepareWorkingSet(index, working, start)) {
        SetNotANumber(position, velocity);
        return false;
    }
    return PropagateSinceEpochUntimed(TimeSinceEpoch(jd, working), working, position, velocity, start, family);
}

}  // namespace lumok
