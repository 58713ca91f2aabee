#include "timecal/local_time_offset.h"

#include "platform/device_clock.h"
#include "timecal/julian_date.h"

namespace lumok {

double LocalTimeOffset() {
    const platform::CalendarTime utc = platform::ReadUniversalTime();
    const platform::CalendarTime local = platform::ReadLocalTime();
    const JulianDate universal = JulianDateFromCalendar(utc.year, utc.month, utc.day, utc.hour, 0, 0);
    const JulianDate localDate = JulianDateFromCalendar(local.year, local.month, local.day, local.hour, 0, 0);
    return localDate - universal;
}

double CurrentUniversalJulianDate() {
    const platform::CalendarTime utc = platform::ReadUniversalTime();
    return JulianDateFromCalendar(utc.year, utc.month, utc.day, utc.hour, utc.minute, utc.second);
}

}  // namespace lumok
