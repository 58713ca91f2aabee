#include "elements/omm_epoch.h"

#include <charconv>
#include <cmath>

#include "timecal/julian_date.h"

namespace lumok {
namespace {

constexpr int kFirstTwoDigitYear = 1957;
constexpr int kLastTwoDigitYear = 2056;
// A field that is not there: the digits of one that is are never negative.
constexpr int kMissing = -1;

// Exactly `digits` decimal digits at the front of the text, which they leave.
int TakeDigits(std::string_view& text, std::size_t digits) {
    if (text.size() < digits) {
        return kMissing;
    }
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return kMissing;
        }
        value = value * 10 + (text[i] - '0');
    }
    text.remove_prefix(digits);
    return value;
}

bool TakeSeparator(std::string_view& text, char separator) {
    if (text.empty() || text.front() != separator) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

// The separator, then exactly `digits` decimal digits.
int TakeField(std::string_view& text, char separator, std::size_t digits) {
    return TakeSeparator(text, separator) ? TakeDigits(text, digits) : kMissing;
}

// ".ffffff" as a fraction of a second; an empty text is 0.
std::optional<double> SecondFraction(std::string_view text) {
    if (text.empty()) {
        return 0.0;
    }
    if (text.size() < 2 || text.front() != '.') {
        return std::nullopt;
    }
    double fraction = 0.0;
    const std::string_view digits = text.substr(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fraction);
    if (error != std::errc{} || end != text.data() + text.size() ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return fraction;
}

}  // namespace

std::optional<double> TwoLineEpochFromOmm(std::string_view text) {
    if (text.ends_with('Z')) {
        text.remove_suffix(1);
    }
    const int year = TakeDigits(text, 4);
    const int month = TakeField(text, '-', 2);
    const int day = TakeField(text, '-', 2);
    const int hour = TakeField(text, 'T', 2);
    const int minute = TakeField(text, ':', 2);
    const int second = TakeField(text, ':', 2);
    const std::optional<double> fraction = SecondFraction(text);
    if (!fraction || year < kFirstTwoDigitYear || year > kLastTwoDigitYear || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59) {
        return std::nullopt;
    }
    const double dayOfYear = JulianDateFromCalendar(year, month, day, 0, 0, 0) - JulianDateOfYear(year);
    const double seconds = hour * 3600.0 + minute * 60.0 + second + *fraction;
    return (year % 100) * 1000.0 + dayOfYear + seconds / 86400.0;
}

}  // namespace lumok
