#include "radio/tuning_decision.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lumok {
namespace {

constexpr double kHertzPerMegahertz = 1e6;
constexpr double kHighestFrequencyMHz = 1e7;  // the frequency settings' own limit

std::optional<std::int64_t> Hertz(double megahertz) {
    if (!std::isfinite(megahertz) || megahertz <= 0.0 || megahertz > 2.0 * kHighestFrequencyMHz) {
        return std::nullopt;
    }
    return std::llround(megahertz * kHertzPerMegahertz);
}

bool MovedBy(std::int64_t sent, std::int64_t wanted, double stepHz) {
    const double moved = std::abs(static_cast<double>(wanted - sent));
    return moved >= std::max(stepHz, 1.0);
}

}  // namespace

std::optional<RigCommand> TuningFor(double downlinkMHz, std::optional<double> uplinkMHz) {
    const std::optional<std::int64_t> downlink = Hertz(downlinkMHz);
    if (!downlink) {
        return std::nullopt;
    }
    return RigCommand{*downlink, uplinkMHz ? Hertz(*uplinkMHz) : std::nullopt};
}

std::optional<RigCommand> NextRigCommand(const std::optional<RigCommand>& sent, const RigCommand& wanted,
                                         double stepHz) {
    if (!sent || sent->uplinkHz.has_value() != wanted.uplinkHz.has_value() ||
        MovedBy(sent->downlinkHz, wanted.downlinkHz, stepHz) ||
        (wanted.uplinkHz && MovedBy(*sent->uplinkHz, *wanted.uplinkHz, stepHz))) {
        return wanted;
    }
    return std::nullopt;
}

}  // namespace lumok
