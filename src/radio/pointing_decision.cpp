#include "radio/pointing_decision.h"

#include <algorithm>
#include <cmath>

namespace lumok {
namespace {

constexpr double kFullCircle = 360.0;
// One second's turn a command however long since the last: commands come a second apart, and one that came later
// still asks no more of the rotator.
constexpr double kSecondsPerCommand = 1.0;

bool MovedBy(double sent, double wanted, double stepDegrees) {
    const double moved = std::abs(wanted - sent);
    return moved > 0.0 && moved >= stepDegrees;
}

}  // namespace

RotatorCommand ParkPosition(const PointingSettings& settings) {
    const RotatorKind& kind = settings.rotator;
    const double lowest = LowestAzimuth(kind.azimuth);
    double azimuth = settings.parkAzimuth;
    if (!(azimuth >= lowest && azimuth <= HighestAzimuth(kind.azimuth))) {
        azimuth = std::fmod(azimuth - lowest, kFullCircle);
        azimuth += (azimuth < 0.0 ? kFullCircle : 0.0) + lowest;
    }
    return {azimuth, std::clamp(settings.parkElevation, 0.0, HighestElevation(kind.elevation))};
}

bool PlanInUse(const std::optional<PassPlan>& plan, JulianDate jd) {
    return plan && jd >= plan->prepositionFrom && jd <= plan->set;
}

std::optional<RotatorCommand> PointingFor(const std::optional<PassPlan>& plan, JulianDate jd, double azimuth,
                                          double elevation, const PointingSettings& settings) {
    if (!PlanInUse(plan, jd)) {
        return ParkPosition(settings);
    }
    if (jd < plan->rise) {
        return plan->start;
    }
    if (!std::isfinite(azimuth) || !std::isfinite(elevation)) {
        return std::nullopt;
    }
    return PlannedPointing(plan->rotator, settings.rotator, jd, azimuth, elevation);
}

std::optional<RotatorCommand> RotatorFollower::Next(const RotatorCommand& wanted, const PointingSettings& settings) {
    RotatorCommand next = wanted;
    if (sent_) {
        if (!MovedBy(sent_->azimuth, wanted.azimuth, settings.stepDegrees) &&
            !MovedBy(sent_->elevation, wanted.elevation, settings.stepDegrees)) {
            return std::nullopt;
        }
        next = TurnToward(*sent_, wanted, settings.rotator.degreesPerSecond * kSecondsPerCommand);
    }
    sent_ = next;
    return next;
}

}  // namespace lumok
