#include "platform/device_clock.h"

#include <chrono>
#include <ctime>

namespace lumok::platform {
namespace {

CalendarTime FromTm(const std::tm& tm, int millisecond) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millisecond};
}

void Now(std::time_t& seconds, int& millisecond) {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    seconds = static_cast<std::time_t>(ms / 1000);
    millisecond = static_cast<int>(ms % 1000);
}

CalendarTime SystemUniversal() {
    std::time_t seconds;
    int millisecond;
    Now(seconds, millisecond);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return FromTm(tm, millisecond);
}

CalendarTime SystemLocal() {
    std::time_t seconds;
    int millisecond;
    Now(seconds, millisecond);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return FromTm(tm, millisecond);
}

DeviceClock installed{SystemUniversal, SystemLocal};

}  // namespace

CalendarTime ReadUniversalTime() { return installed.universal(); }
CalendarTime ReadLocalTime() { return installed.local(); }

DeviceClock InstallDeviceClock(DeviceClock clock) {
    const DeviceClock previous = installed;
    installed.universal = clock.universal ? clock.universal : SystemUniversal;
    installed.local = clock.local ? clock.local : SystemLocal;
    return previous;
}

}  // namespace lumok::platform
