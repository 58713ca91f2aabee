#pragma once

#include <string>

#include "timecal/julian_date.h"

// An instant as text, to the nearest second; a time that the calendar conversions cannot take
// gives an empty text.
namespace lumok {

// YYYY-MM-DD HH:MM:SS
std::string CalendarText(JulianDate jd);

// YYYYMMDDTHHMMSS, the basic form of ISO 8601 that iCalendar takes.
std::string BasicCalendarText(JulianDate jd);

}  // namespace lumok
