#pragma once

#include "predict/run_prediction.h"
#include "timecal/julian_date.h"

namespace lumok {

// 'YYYY-MM-DD HH:MM:SS', a date and time of day that the calendar conversions accept (no February 31, no hour
// 24); false for anything else.
bool ParseCalendarStart(const char* text, PredictionStart& start);

// The instant's date and time, to the second.
PredictionStart CalendarStartAt(JulianDate jd);

}  // namespace lumok
