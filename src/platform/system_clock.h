#pragma once

#include <string>

#include "platform/device_clock.h"

namespace lumok::platform {

// Whether the system clock took the time, and why not when it did not.
struct ClockSetting {
    bool set = false;
    std::string reason{};
};

// Sets the system clock to a universal date and time (the millisecond included). Needs the right to
// set the clock (on Linux CAP_SYS_TIME).
ClockSetting SetSystemClock(const CalendarTime& universal);

// Tests install a setter of their own, so that they never change the machine's clock; returns the
// previous one, and nullptr brings back the system's.
using SystemClockSetter = ClockSetting (*)(const CalendarTime& universal);
SystemClockSetter InstallSystemClockSetter(SystemClockSetter setter);

}  // namespace lumok::platform
