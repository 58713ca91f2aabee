#pragma once

namespace lumok {

// Local time minus universal time in days, from the device clock's hours only
// (zones with a fractional-hour offset are taken to the whole hour).
double LocalTimeOffset();

// The device clock's universal time to the second.
double CurrentUniversalJulianDate();

}  // namespace lumok
