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

// The days of the month in the Gregorian calendar (February 29 in leap years); 0 for a month
// outside 1 to 12.
int DaysInMonth(int year, int month);

// An element set's epoch yyddd.dddddddd; two-digit years 57 to 99 are 1957 to 1999, 0 to 56 are 2000 to 2056.
// kRefusedDate for an epoch that names no such year (negative, or not finite).
JulianDate EpochToJulianDate(double epoch);

// The instants of the years that the forward conversions accept: 1583 January 1, 0 h up to (not
// including) 3001 January 1, 0 h.
inline constexpr JulianDate kFirstCalendarDate = 2299238.5;
inline constexpr JulianDate kEndOfCalendar = 2817152.5;
bool IsCalendarDate(JulianDate jd);

// The backward conversions take any finite Julian date up to this magnitude (some 2.7 million
// years), so that the calendar's year stays a 32-bit integer.
inline constexpr JulianDate kLargestConvertibleJulianDate = 1.0e9;
bool IsConvertibleJulianDate(JulianDate jd);

// The calendar date on which the instant falls (Gregorian from Julian day 2299161 on). False, and
// nothing written, for a jd that IsConvertibleJulianDate refuses (NaN among them).
bool CalendarFromJulianDate(JulianDate jd, int& year, int& month, int& day);

// The time of day rounded to the nearest second; half a second before midnight gives 24:00:00.
// False, and nothing written, as for CalendarFromJulianDate.
bool TimeOfDayFromJulianDate(JulianDate jd, int& hour, int& minute, int& second);

}  // namespace lumok
