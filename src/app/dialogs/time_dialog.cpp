#include "app/dialogs/time_dialog.h"

#include <array>
#include <optional>

#include "app/dialogs/dialog_fields.h"
#include "app/views/format_text.h"
#include "app/devices/gps_clock_setting.h"
#include "app/session/session.h"
#include "app/session/simulation_clock.h"
#include "app/session/tracking_state.h"
#include "platform/window/dialog.h"
#include "timecal/integer_helpers.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

using platform::Control;
using platform::ControlKind;

enum TimeControl : int {
    kJulianDateField = 1000,
    kUtcShiftField = 1001,
    kDelayField = 1002,
    kOperationTimeField = 1004,
    kTimePicker = 1020,
    kDatePicker = 1030,
    kRealTimeButton = 1033,
    kStopButton = 1034,
    kSetGpsTimeButton = 1043,
    kCalcButton = 1058,
};

struct ModeButton {
    int id;
    TimeMode mode;
    const char* text;
};

// In the order in which "OK" examines them.
constexpr std::array<ModeButton, 6> kModeButtons{{
    {kRealTimeButton, TimeMode::RealTime, "Real time"},
    {kStopButton, TimeMode::Paused, "Stop sym time"},
    {1035, TimeMode::Speed1, "x1 sym time"},
    {1036, TimeMode::Speed10, "x10 sym time"},
    {1037, TimeMode::Speed30, "x30 sym time"},
    {1038, TimeMode::Speed60, "x60 sym time"},
}};

constexpr double kHoursPerDay = 24.0;

platform::DialogDescription Layout() {
    const auto text = [](const char* words) { return Control{.kind = ControlKind::text, .text = words}; };
    const auto disabled = [](int id) { return Control{.kind = ControlKind::edit, .id = id, .enabled = false}; };
    std::vector<platform::ControlRow> modes;
    for (const ModeButton& button : kModeButtons) {
        modes.push_back({{.kind = ControlKind::radioButton, .id = button.id, .text = button.text}});
    }
    return {
        .title = "Time",
        .sections =
            {
                {.group = "Simulation time",
                 .rows = {{{.kind = ControlKind::datePicker, .id = kDatePicker},
                           {.kind = ControlKind::timePicker, .id = kTimePicker}},
                          {{.kind = ControlKind::readOnlyEdit, .id = kJulianDateField},
                           {.kind = ControlKind::button, .id = kCalcButton, .text = "Calc."}}}},
                {.rows = modes},
                {.rows = {{{.kind = ControlKind::button, .id = kSetGpsTimeButton, .text = "Set GPS time"}},
                          {text("Delay [s]"), disabled(kDelayField)},
                          {text("Operation time [s]"), disabled(kOperationTimeField)},
                          {text("UTC shift"), disabled(kUtcShiftField)}}},
            },
        .cancel = platform::CancelPath::none,
    };
}

PickedInstant Picked() {
    const platform::PickerDate date = platform::PickedDate(kDatePicker);
    const platform::PickerTime time = platform::PickedTime(kTimePicker);
    return {date.year, date.month, date.day, time.hour, time.minute, time.second};
}

void Open() {
    for (const ModeButton& button : kModeButtons) {
        platform::SetControlChecked(button.id, button.mode == trackingState.timeMode);
    }
    platform::SetControlText(kUtcShiftField,
                             FormatText("%d", RoundToInteger(trackingState.localOffset * kHoursPerDay)));
    const JulianDate local = trackingState.currentTime + trackingState.localOffset;
    platform::PickerDate date;
    CalendarFromJulianDate(local, date.year, date.month, date.day);
    platform::PickerTime time;
    TimeOfDayFromJulianDate(local, time.hour, time.minute, time.second);
    platform::SetPickerDate(kDatePicker, date);
    platform::SetPickerTime(kTimePicker, time);
    platform::SetControlText(kJulianDateField, FormatText("JD: %6.6fdays", trackingState.currentTime));
}

void PickerChanged() {
    PauseAtPickedInstant(programSession.tracking, Picked());
    platform::SetControlText(kJulianDateField, FormatText("%6.8fdays", trackingState.currentTime));
    // The button checked before stays checked beside it: "OK" then takes the later of the two.
    platform::SetControlChecked(kStopButton, true);
}

void SetGpsTime() {
    if (const std::optional<ClockSettingFigures> figures = SetClockFromGps()) {
        ShowDecimalField(kDelayField, figures->delaySeconds);
        ShowDecimalField(kOperationTimeField, figures->operationSeconds);
    }
}

void Accept() {
    std::optional<TimeMode> checked;
    for (const ModeButton& button : kModeButtons) {
        if (platform::IsControlChecked(button.id)) {
            checked = button.mode;
        }
    }
    AcceptTimeDialog(programSession.tracking, checked, Picked());
}

void OnCommand(int control) {
    switch (control) {
        case kDatePicker:
        case kTimePicker:
            PickerChanged();
            return;
        case kCalcButton:
            SetClockToPickedInstant(programSession.tracking, Picked());
            platform::SetControlText(kJulianDateField, FormatText("JD: %6.8fdays", trackingState.currentTime));
            return;
        case kSetGpsTimeButton:
            SetGpsTime();
            return;
        default:
            return;
    }
}

}  // namespace

void TimeDialog() { platform::RunDialog(Layout(), {.open = Open, .command = OnCommand, .accept = Accept}); }

}  // namespace lumok
