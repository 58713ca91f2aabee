#include "orbit/front_end.h"

#include <cmath>

#include "orbit/angles.h"
#include "orbit/constants.h"
#include "orbit/original_elements.h"

namespace lumok {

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

}  // namespace lumok
