#pragma once

#include <cstdint>
#include <optional>

#include "app/session/clock_setting_figures.h"
#include "gps/gps_reader.h"
#include "gps/gps_reading.h"
#include "platform/device_clock.h"

namespace lumok {

// How the clock is set from the GPS time: at the turn of the next whole second after the present moment.
struct ClockSettingPlan {
    std::uint32_t elapsedMs = 0;         // since the time field arrived, plus 10 for the command itself
    double nextSecond = 0.0;             // the GPS second of the present moment rounded up, with its fraction
    std::uint32_t waitMs = 0;            // until that second turns
    platform::CalendarTime universal{};  // what the clock is set to then, minutes and days carried
};

// Nothing while the reading holds no valid date. The GPS date and time are universal and stay so: the
// system clock is set in universal time, so no local offset enters.
std::optional<ClockSettingPlan> PlanClockSetting(const GpsReading& reading, std::uint32_t nowTickMs);

// The time dialog's "Set GPS time": with GPS tracking on, waits for the second to turn, sets the system
// clock and says how that went; nothing unless the clock was set.
std::optional<ClockSettingFigures> SetClockFromGps(const GpsReaderControl& gps);

}  // namespace lumok
