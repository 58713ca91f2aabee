#include "timecal/julian_date.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "timecal/integer_helpers.h"

// Calendar arithmetic after Meeus, Astronomical Formulae for Calculators.
namespace lumok {
namespace {

constexpr std::array<int, 12> kMonthLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsGregorianLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

JulianDate JulianDateOfYear(double year) {
    if (!(year > 1582.0 && year <= 3000.0)) {
        return kRefusedDate;
    }
    const int y = static_cast<int>(year - 1.0);
    const int a = IntegerPart(y * 0.01);
    // 428.0 is the integer part of 30.6001 * 14; the order of the additions is kept on purpose.
    return static_cast<int>(365.25 * y) + 1720994.5 + 428.0 + 2.0 - a + static_cast<int>(a * 0.25);
}

JulianDate JulianDateFromCalendar(int year, int month, int day, int hour, int minute, int second) {
    const JulianDate j0 = JulianDateOfYear(year);
    if (day < 0 || day > 31 || j0 == kRefusedDate) {
        return kRefusedDate;
    }
    int dayOfYear = day;
    for (int m = 1; m < month && m <= 12; ++m) {
        dayOfYear += kMonthLengths[m - 1];
    }
    if (IsGregorianLeapYear(year) && month > 2) {
        dayOfYear += 1;
    }
    const double fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    return j0 + dayOfYear + fraction;
}

int DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) {
        return 0;
    }
    return kMonthLengths[static_cast<std::size_t>(month - 1)] + (month == 2 && IsGregorianLeapYear(year) ? 1 : 0);
}

JulianDate EpochToJulianDate(double epoch) {
    if (!TruncatesToInteger(epoch * 0.001)) {
        return kRefusedDate;
    }
    const int twoDigitYear = IntegerPart(epoch * 0.001);
    const double day = epoch - twoDigitYear * 1000.0;
    const int year = twoDigitYear < 57 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
    const JulianDate january0 = JulianDateOfYear(year);
    return january0 == kRefusedDate ? kRefusedDate : january0 + day;
}

bool CalendarFromJulianDate(JulianDate jd, int& year, int& month, int& day) {
    if (!IsConvertibleJulianDate(jd)) {
        return false;
    }
    const double x = jd + 0.5;
    const double z = std::floor(x);
    const double f = x - z;
    double a = z;
    if (z >= 2299161.0) {
        const double alpha = std::floor((z - 1867216.25) / 36524.25);
        a = z + 1.0 + alpha - std::floor(alpha / 4.0);
    }
    const double b = a + 1524.0;
    const double n = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * n);
    const double e = std::floor((b - d) / 30.6001);
    day = static_cast<int>(b - d - std::floor(30.6001 * e) + f);
    month = e < 14.0 ? static_cast<int>(e) - 1 : static_cast<int>(e) - 13;
    year = month < 3 ? static_cast<int>(n) - 4715 : static_cast<int>(n) - 4716;
    return true;
}

bool TimeOfDayFromJulianDate(JulianDate jd, int& hour, int& minute, int& second) {
    if (!IsConvertibleJulianDate(jd)) {
        return false;
    }
    const double x = jd + 0.5;
    const double f = x - std::floor(x);
    const int s = static_cast<int>(f * 86400.0 + 0.5);
    hour = s / 3600;
    minute = (s / 60) % 60;
    second = s % 60;
    return true;
}

bool IsConvertibleJulianDate(JulianDate jd) { return std::fabs(jd) <= kLargestConvertibleJulianDate; }

bool IsCalendarDate(JulianDate jd) { return jd >= kFirstCalendarDate && jd < kEndOfCalendar; }

}  // namespace lumok
