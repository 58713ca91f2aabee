#pragma once

namespace lumok {

// Days on the device clock's universal time scale; .0 falls at noon.
using JulianDate = double;

// What the forward conversions answer for a date outside 1583 to 3000 or a day outside 0 to 31.
inline constexpr JulianDate kRefusedDate = -1.0;

// January 0.0 of the year (December 31 of the year before, 0 h).
JulianDate JulianDateOfYear(double year);

// Month must be 1 to 12; hour, minute and second outside their usual ranges simply add up.
JulianDate JulianDateFromCalendar(int year, int month, int day, int hour, int minute, int second);

// An element set's epoch yyddd.dddddddd; two-digit years 57 to 99 are 1957 to 1999, 0 to 56 are 2000 to 2056.
JulianDate EpochToJulianDate(double epoch);

// The calendar date on which the instant falls (Gregorian from Julian day 2299161 on).
void CalendarFromJulianDate(JulianDate jd, int& year, int& month, int& day);

// The time of day rounded to the nearest second; half a second before midnight gives 24:00:00.
void TimeOfDayFromJulianDate(JulianDate jd, int& hour, int& minute, int& second);

}  // namespace lumok
