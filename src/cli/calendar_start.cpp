#include "cli/calendar_start.h"

#include <cstdio>

#include "timecal/julian_date.h"

namespace lumok {

bool ParseCalendarStart(const char* text, PredictionStart& start) {
    int consumed = 0;
    if (std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%n", &start.year, &start.month, &start.day, &start.hour,
                    &start.minute, &start.second, &consumed) != 6 ||
        text[consumed] != '\0') {
        return false;
    }
    // A day the month does not have (February 31) would silently run from a day in the next.
    if (start.day < 1 || start.day > DaysInMonth(start.year, start.month) || start.hour > 23 || start.minute > 59 ||
        start.second > 59 || start.hour < 0 || start.minute < 0 || start.second < 0) {
        return false;
    }
    return JulianDateFromCalendar(start.year, start.month, start.day, start.hour, start.minute, start.second) !=
           kRefusedDate;
}

PredictionStart CalendarStartAt(JulianDate jd) {
    // A quarter of a second in, the date and the rounded time of day are of the same second, even when a rounding
    // error puts the instant just before midnight.
    const JulianDate within = jd + 0.25 / 86400.0;
    PredictionStart start;
    CalendarFromJulianDate(within, start.year, start.month, start.day);
    TimeOfDayFromJulianDate(within, start.hour, start.minute, start.second);
    return start;
}

}  // namespace lumok
