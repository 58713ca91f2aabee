#include "app/session/simulation_clock.h"

#include <fmt/core.h>

#include <array>

#include "timecal/local_time_offset.h"

namespace lumok {
namespace {

constexpr double kSecondsPerDay = 86400.0;

constexpr std::string_view kLocalTimeText = "Local time";
constexpr std::string_view kPauseAtText = "Pause at";
constexpr std::string_view kSymbolicTimeFormat = "Sym. time x{:>6.0f}";

// Seconds per tick of the speed modes, and their names in the report.
struct Speed {
    TimeMode mode;
    double seconds;
    std::string_view reportText;
};
constexpr std::array<Speed, 4> kSpeeds = {{
    {TimeMode::Speed1, 1.0, "Sym time x1"},
    {TimeMode::Speed10, 10.0, "Sym time x10"},
    {TimeMode::Speed30, 30.0, "Sym time x30"},
    {TimeMode::Speed60, 60.0, "Sym time x60"},
}};

const Speed* SpeedOf(TimeMode mode) {
    for (const Speed& speed : kSpeeds) {
        if (speed.mode == mode) {
            return &speed;
        }
    }
    return nullptr;
}

bool SetBothTimes(TrackingState& clock, const PickedInstant& picked) {
    const JulianDate local =
        JulianDateFromCalendar(picked.year, picked.month, picked.day, picked.hour, picked.minute, picked.second);
    if (local == kRefusedDate) {
        return false;
    }
    clock.pauseTime = local - clock.localOffset;
    clock.currentTime = clock.pauseTime;
    return true;
}

}  // namespace

void AdvanceClock() {
    switch (trackingState.timeMode) {
    case TimeMode::RealTime:
        trackingState.currentTime = CurrentUniversalJulianDate();
        return;
    case TimeMode::Paused:
        trackingState.currentTime = trackingState.pauseTime;
        return;
    default:
        if (const Speed* speed = SpeedOf(trackingState.timeMode)) {
            trackingState.currentTime += speed->seconds / kSecondsPerDay;
        }
        return;
    }
}

std::string ClockLabel() {
    switch (trackingState.timeMode) {
    case TimeMode::RealTime:
        return std::string(kLocalTimeText);
    case TimeMode::Paused:
        return std::string(kPauseAtText);
    default:
        break;
    }
    const Speed* speed = SpeedOf(trackingState.timeMode);
    if (speed == nullptr) {
        return {};
    }
    return fmt::format(kSymbolicTimeFormat, speed->seconds);
}

std::string_view ReportClockLabel() {
    switch (trackingState.timeMode) {
    case TimeMode::RealTime:
        return kLocalTimeText;
    case TimeMode::Paused:
        return kPauseAtText;
    default:
        break;
    }
    const Speed* speed = SpeedOf(trackingState.timeMode);
    return speed == nullptr ? std::string_view() : speed->reportText;
}

void CycleTimeMode() {
    switch (trackingState.timeMode) {
    case TimeMode::RealTime:
        trackingState.timeMode = TimeMode::Paused;
        return;
    case TimeMode::Paused:
        trackingState.timeMode = TimeMode::Speed1;
        return;
    default:
        trackingState.timeMode = TimeMode::RealTime;
        return;
    }
}

bool AcceptTimeDialog(TrackingState& clock, std::optional<TimeMode> checked, const PickedInstant& picked) {
    if (checked) {
        clock.timeMode = *checked;
    }
    return SetBothTimes(clock, picked);
}

bool SetClockToPickedInstant(TrackingState& clock, const PickedInstant& picked) {
    return SetBothTimes(clock, picked);
}

bool PauseAtPickedInstant(TrackingState& clock, const PickedInstant& picked) {
    clock.timeMode = TimeMode::Paused;
    return SetBothTimes(clock, picked);
}

}  // namespace lumok
