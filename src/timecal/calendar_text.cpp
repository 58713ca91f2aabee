#include "timecal/calendar_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/device_clock.h"

namespace lumok {
namespace {

// Rounded as a whole count of seconds, so that half a second before midnight is the next day's
// first second, not 24:00:00.
bool NearestSecond(JulianDate jd, platform::CalendarTime& out) {
    if (!IsConvertibleJulianDate(jd)) {
        return false;
    }
    const auto seconds = static_cast<std::int64_t>(std::llround((jd + 0.5) * 86400.0));
    const std::int64_t day = seconds / 86400;
    const std::int64_t second = seconds % 86400;
    if (!CalendarFromJulianDate(static_cast<double>(day), out.year, out.month, out.day)) {  // noon of that date
        return false;
    }
    out.hour = static_cast<int>(second / 3600);
    out.minute = static_cast<int>(second / 60 % 60);
    out.second = static_cast<int>(second % 60);
    return true;
}

}  // namespace

std::string CalendarText(JulianDate jd) {
    platform::CalendarTime c;
    if (!NearestSecond(jd, c)) {
        return {};
    }
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return text;
}

std::string BasicCalendarText(JulianDate jd) {
    platform::CalendarTime c;
    if (!NearestSecond(jd, c)) {
        return {};
    }
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
    return text;
}

}  // namespace lumok
