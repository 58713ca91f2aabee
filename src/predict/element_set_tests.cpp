#include "predict/element_set_tests.h"

#include <cmath>

#include "orbit/angles.h"
#include "sky/earth_model.h"

namespace lumok {
namespace {

constexpr double kGeostationaryMeanMotion = 1.0027;  // rev/day
constexpr double kGeostationaryTolerance = 9e-05;
constexpr double kSemiMajorAxisPerPeriod = 331.25;  // km per minute^(2/3)

}  // namespace

bool IsGeostationary(const ElementSet& entry) {
    return std::fabs(entry.xno - kGeostationaryMeanMotion) <= kGeostationaryTolerance;
}

bool PassPossible(const ElementSet& entry, const GeodeticPoint& site) {
    if (entry.xno == 0.0) {
        return false;
    }
    double inclination = entry.xincl;
    if (inclination >= 90.0) {
        inclination = 180.0 - inclination;
    }
    const double a = kSemiMajorAxisPerPeriod * std::pow(1440.0 / entry.xno, 0.6666666666666666);
    const double apogeeHeight = a * (1.0 + entry.eo) - kEarthEquatorialRadius;
    // Not a number (no pass) for an apogee below the surface.
    const double horizon = std::acos(kEarthEquatorialRadius / (apogeeHeight + kEarthEquatorialRadius));
    return horizon + inclination * kDegreesToRadians > std::fabs(site.latitude);
}

}  // namespace lumok
