#pragma once

#include <string>

namespace lumok {

// The local zone as an offset from universal time ("UTC+01:00", "UTC-03:30"), to the nearest minute.
// localOffset: days, local minus universal time, as TrackingState holds it.
std::string LocalZoneText(double localOffset);

}  // namespace lumok
