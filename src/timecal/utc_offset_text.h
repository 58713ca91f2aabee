#pragma once

#include <string>

namespace lumok {

// A zone as its offset from universal time, to the minute: "UTC+02:00", "UTC-03:30", "UTC+00:00".
std::string UtcOffsetText(double localOffset);  // days, local minus universal time

}  // namespace lumok
