#include "sky/refraction.h"

#include <cmath>

#include "orbit/angles.h"

namespace lumok {
namespace {

constexpr double kLowestRefracted = -0.0087266462599716;  // -0.5 degrees
constexpr double kRefinedEnough = 4.8481368110953607e-8;  // 0.01 arcsecond
constexpr int kRefinementPasses = 10;

}  // namespace

double SaemundssonRefraction(double elevation) {
    const double degrees = elevation / kPiOver180;
    return 0.0002967059728390361 / std::tan(elevation + 0.179768912955416 / (degrees + 5.11));
}

void ApparentElevation(LookAngles& look) {
    const double h = look.elevation;
    if (h <= kLowestRefracted) {
        return;
    }
    double refraction = SaemundssonRefraction(h);
    double change = 1.0;
    for (int pass = 0; pass < kRefinementPasses && std::fabs(change) > kRefinedEnough; ++pass) {
        const double previous = refraction;
        refraction = RefractionAtApparentElevation(h + refraction);
        change = previous - refraction;
    }
    look.elevation = h + refraction;
}

double RefractionAtApparentElevation(double elevation) {
    const double degrees = elevation / kPiOver180;
    const double x = 1.0 / std::tan(elevation + 0.12758356832078552 / (degrees + 4.4));
    const double arcminutes = x - 0.06 * std::sin((14.7 * x + 13.0) * kPiOver180);
    return arcminutes * kPiOver180 / 60.0;
}

}  // namespace lumok
