#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/session/tracking_state.h"

namespace lumok {

// One tick of the clock by its mode: the device clock's universal time to the second in RealTime,
// pauseTime in Paused, otherwise a fixed step whatever time has really passed.
void AdvanceClock(TrackingState& tracking);

// The mode's name as the sky and earth-centred views print it beside the time.
std::string ClockLabel(TimeMode mode);

// The mode's name as the report prints it.
std::string_view ReportClockLabel(TimeMode mode);

// The clock corner's cycle: RealTime to Paused, Paused to Speed1, any speed to RealTime.
void CycleTimeMode(TimeMode& mode);

// The time dialog's pickers, which show local time.
struct PickedInstant {
    int year = 0;
    int month = 1;  // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The dialog's clock changes. Each sets pauseTime and currentTime to the picked instant in UT and
// returns true; an instant the calendar refuses leaves both times as they were and returns false
// (the mode changes all the same).
// "OK": the last checked radio button's mode (none checked: the mode stays).
bool AcceptTimeDialog(TrackingState& tracking, std::optional<TimeMode> checked, const PickedInstant& picked);
// "Calc.": the mode stays.
bool SetClockToPickedInstant(TrackingState& tracking, const PickedInstant& picked);
// Either picker changed: the clock pauses at the picked instant.
bool PauseAtPickedInstant(TrackingState& tracking, const PickedInstant& picked);

}  // namespace lumok
