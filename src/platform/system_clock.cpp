#include "platform/system_clock.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace lumok::platform {
namespace {

constexpr long kNanosecondsPerMillisecond = 1000000;

ClockSetting SetRealClock(const CalendarTime& universal) {
    std::tm fields{};
    fields.tm_year = universal.year - 1900;
    fields.tm_mon = universal.month - 1;
    fields.tm_mday = universal.day;
    fields.tm_hour = universal.hour;
    fields.tm_min = universal.minute;
    fields.tm_sec = universal.second;
    const std::time_t seconds = timegm(&fields);
    if (seconds == static_cast<std::time_t>(-1)) {
        return {false, "The date cannot be set."};
    }
    const timespec instant{seconds, universal.millisecond * kNanosecondsPerMillisecond};
    if (clock_settime(CLOCK_REALTIME, &instant) != 0) {
        const int error = errno;
        if (error == EPERM) {
            return {false, "The program lacks the right to set the clock (CAP_SYS_TIME)."};
        }
        return {false, std::strerror(error)};
    }
    return {true, {}};
}

SystemClockSetter installed = SetRealClock;

}  // namespace

ClockSetting SetSystemClock(const CalendarTime& universal) { return installed(universal); }

SystemClockSetter InstallSystemClockSetter(SystemClockSetter setter) {
    const SystemClockSetter previous = installed;
    installed = setter ? setter : SetRealClock;
    return previous;
}

}  // namespace lumok::platform
