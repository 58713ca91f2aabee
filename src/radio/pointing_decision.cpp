#include "radio/pointing_decision.h"

#include <algorithm>
#include <cmath>

namespace lumok {
namespace {

constexpr double kFullCircle = 360.0;
constexpr double kZenith = 90.0;

RotatorCommand WithinRange(double azimuth, double elevation) {
    double turned = std::fmod(azimuth, kFullCircle);
    if (turned < 0.0) {
        turned += kFullCircle;
    }
    return {turned, std::clamp(elevation, 0.0, kZenith)};
}

bool MovedBy(double sent, double wanted, double stepDegrees) {
    const double moved = std::abs(wanted - sent);
    return moved > 0.0 && moved >= stepDegrees;
}

}  // namespace

std::optional<RotatorCommand> PointingFor(double azimuth, double elevation, const PointingSettings& settings) {
    if (!std::isfinite(azimuth) || !std::isfinite(elevation)) {
        return std::nullopt;
    }
    if (elevation >= settings.minimumElevation) {
        return WithinRange(azimuth, elevation);
    }
    return WithinRange(settings.parkAzimuth, settings.parkElevation);
}

// The plain difference of azimuths, not the short way round: a rotator that crosses north turns the long way.
std::optional<RotatorCommand> NextRotatorCommand(const std::optional<RotatorCommand>& sent,
                                                 const RotatorCommand& wanted, double stepDegrees) {
    if (!sent || MovedBy(sent->azimuth, wanted.azimuth, stepDegrees) ||
        MovedBy(sent->elevation, wanted.elevation, stepDegrees)) {
        return wanted;
    }
    return std::nullopt;
}

}  // namespace lumok
