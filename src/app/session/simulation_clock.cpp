/*
 * Drives the simulated time and names its mode for the views and the report. AdvanceClock moves
 * currentTime once per tick according to the mode, taking fixed steps from the speed table that
 * also supplies the labels. The dialog functions turn a picked local time into universal time
 * through one shared helper, which sets pauseTime and currentTime together. All state lives in the
 * caller's TrackingState, whose localOffset must be measured before an instant is picked.
 */
#include "app/session/simulation_clock.h"

#include <fmt/core.h>

#include <array>

#include "timecal/local_time_offset.h"

namespace lumok {
namespace {

constexpr double kSecondsPerDay = 86400.0;

constexpr std::string_view kLocalTimeText = "Local time";
constexpr std::string_view kPauseAtText = "Pause at";
// Right-aligned in six columns without decimals, so 10 and 60 keep the label's length.
constexpr std::string_view kSimulatedTimeFormat = "Sim. time x{:>6.0f}";

// Seconds per tick of the speed modes, and their names in the report.
struct Speed {
    TimeMode mode;
    double seconds;
    std::string_view reportText;
};
// Found by mode, not by position, so the order is free. A speed mode without an entry would stand
// still and have an empty label.
constexpr std::array<Speed, 4> kSpeeds = {{
    {TimeMode::Speed1, 1.0, "Sim time x1"},
    {TimeMode::Speed10, 10.0, "Sim time x10"},
    {TimeMode::Speed30, 30.0, "Sim time x30"},
    {TimeMode::Speed60, 60.0, "Sim time x60"},
}};

const Speed* SpeedOf(TimeMode mode) {
    for (const Speed& speed : kSpeeds) {
        if (speed.mode == mode) {
            return &speed;
        }
    }
    return nullptr;
}

bool SetBothTimes(TrackingState& tracking, const PickedInstant& picked) {
    const JulianDate local =
        JulianDateFromCalendar(picked.year, picked.month, picked.day, picked.hour, picked.minute, picked.second);
    if (local == kRefusedDate) {
        return false;
    }
    // Local minus offset gives UT: 14:00 at an offset of 2/24 day becomes 12:00.
    tracking.pauseTime = local - tracking.localOffset;
    tracking.currentTime = tracking.pauseTime;
    return true;
}

}  // namespace

void AdvanceClock(TrackingState& tracking) {
    switch (tracking.timeMode) {
        case TimeMode::RealTime:
            tracking.currentTime = CurrentUniversalJulianDate();
            return;
        case TimeMode::Paused:
            tracking.currentTime = tracking.pauseTime;
            return;
        default:
            if (const Speed* speed = SpeedOf(tracking.timeMode)) {
                // Julian dates count days, so Speed60 adds 60 / 86400, about 0.000694, per tick.
                tracking.currentTime += speed->seconds / kSecondsPerDay;
            }
            return;
    }
}

std::string ClockLabel(TimeMode mode) {
    switch (mode) {
        case TimeMode::RealTime:
            return std::string(kLocalTimeText);
        case TimeMode::Paused:
            return std::string(kPauseAtText);
        default:
            break;
    }
    const Speed* speed = SpeedOf(mode);
    if (speed == nullptr) {
        return {};
    }
    return fmt::format(kSimulatedTimeFormat, speed->seconds);
}

std::string_view ReportClockLabel(TimeMode mode) {
    switch (mode) {
        case TimeMode::RealTime:
            return kLocalTimeText;
        case TimeMode::Paused:
            return kPauseAtText;
        default:
            break;
    }
    const Speed* speed = SpeedOf(mode);
    return speed == nullptr ? std::string_view() : speed->reportText;
}

// Only the mode changes. After a switch to Paused, the next AdvanceClock shows whatever pauseTime
// holds.
void CycleTimeMode(TimeMode& mode) {
    switch (mode) {
        case TimeMode::RealTime:
            mode = TimeMode::Paused;
            return;
        case TimeMode::Paused:
            mode = TimeMode::Speed1;
            return;
        default:
            mode = TimeMode::RealTime;
            return;
    }
}

bool AcceptTimeDialog(TrackingState& tracking, std::optional<TimeMode> checked, const PickedInstant& picked) {
    if (checked) {
        tracking.timeMode = *checked;
    }
    return SetBothTimes(tracking, picked);
}

bool SetClockToPickedInstant(TrackingState& tracking, const PickedInstant& picked) {
    return SetBothTimes(tracking, picked);
}

bool PauseAtPickedInstant(TrackingState& tracking, const PickedInstant& picked) {
    // Set first, so the clock pauses even when the date is refused.
    tracking.timeMode = TimeMode::Paused;
    return SetBothTimes(tracking, picked);
}

}  // namespace lumok
