/*
 * Rounds an offset in days once to whole minutes, then splits those into sign, hours and minutes.
 */
#include "app/session/local_zone_text.h"

#include <fmt/core.h>

#include <cmath>
#include <cstdlib>

namespace lumok {
namespace {

constexpr double kMinutesPerDay = 1440.0;
constexpr long long kMinutesPerHour = 60;

}  // namespace

std::string LocalZoneText(double localOffset) {
    const long long minutes = std::llround(localOffset * kMinutesPerDay);
    // -0.145833 days round to -210 minutes; the magnitude 210 gives "UTC-03:30".
    const long long magnitude = std::llabs(minutes);
    return fmt::format("UTC{}{:02d}:{:02d}", minutes < 0 ? '-' : '+', magnitude / kMinutesPerHour,
                       magnitude % kMinutesPerHour);
}

}  // namespace lumok
