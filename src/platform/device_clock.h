#pragma once

namespace lumok::platform {

// A reading of the device clock, to the millisecond.
struct CalendarTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

CalendarTime ReadUniversalTime();
CalendarTime ReadLocalTime();

// Tests replace the clock so that they never depend on (or change) the machine's time.
struct DeviceClock {
    CalendarTime (*universal)();
    CalendarTime (*local)();
};

// Installs a clock and returns the previous one; {nullptr, nullptr} restores the system clock.
DeviceClock InstallDeviceClock(DeviceClock clock);

}  // namespace lumok::platform
