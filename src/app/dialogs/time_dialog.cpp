#include "app/dialogs/time_dialog.h"

#include <fmt/core.h>

#include <array>
#include <optional>

#include "app/dialogs/dialog_fields.h"
#include "app/session/session.h"
#include "app/session/simulation_clock.h"
#include "app/session/tracking_state.h"
#include "platform/window/dialog.h"
#include "timecal/integer_helpers.h"
#include "timecal/utc_offset_text.h"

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
    kZoneText = 1059,
};

struct ModeButton {
    int id;
    TimeMode mode;
    const char* text;
};

// In the order in which "OK" examines them.
constexpr std::array<ModeButton, 6> kModeButtons{{
    {kRealTimeButton, TimeMode::RealTime, "Real time"},
    {kStopButton, TimeMode::Paused, "Stop sim time"},
    {1035, TimeMode::Speed1, "x1 sim time"},
    {1036, TimeMode::Speed10, "x10 sim time"},
    {1037, TimeMode::Speed30, "x30 sim time"},
    {1038, TimeMode::Speed60, "x60 sim time"},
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
                 .rows = {{{.kind = ControlKind::text, .id = kZoneText}},
                          {{.kind = ControlKind::datePicker, .id = kDatePicker},
                           {.kind = ControlKind::timePicker, .id = kTimePicker}},
                          {{.kind = ControlKind::readOnlyEdit, .id = kJulianDateField},
                           {.kind = ControlKind::button, .id = kCalcButton, .text = "Calc."}}}},
                {.rows = modes},
                {.rows = {{{.kind = ControlKind::button, .id = kSetGpsTimeButton, .text = "Set GPS time"}},
                          {text("Delay [s]"), disabled(kDelayField)},
                          {text("Operation time [s]"), disabled(kOperationTimeField)},
                          {text("UTC shift"), disabled(kUtcShiftField)}}},
            },
        .cancel = platform::CancelPath::offered,
    };
}

PickedInstant Picked() {
    const platform::PickerDate date = platform::PickedDate(kDatePicker);
    const platform::PickerTime time = platform::PickedTime(kTimePicker);
    return {date.year, date.month, date.day, time.hour, time.minute, time.second};
}

void Open(const TrackingState& clock) {
    for (const ModeButton& button : kModeButtons) {
        platform::SetControlChecked(button.id, button.mode == clock.timeMode);
    }
    platform::SetControlText(kUtcShiftField, fmt::format("{}", RoundToInteger(clock.localOffset * kHoursPerDay)));
    platform::SetControlText(kZoneText, fmt::format("Local time ({})", UtcOffsetText(clock.localOffset)));
    ShowLocalTimeInPickers(kDatePicker, kTimePicker, clock);
    platform::SetControlText(kJulianDateField, fmt::format("JD: {:>6.6f}days", clock.currentTime));
}

void ShowGpsClockSetting(const std::optional<ClockSettingFigures>& figures) {
    if (figures) {
        ShowDecimalField(kDelayField, figures->delaySeconds);
        ShowDecimalField(kOperationTimeField, figures->operationSeconds);
    }
}

std::optional<TimeMode> LastCheckedMode() {
    std::optional<TimeMode> checked;
    for (const ModeButton& button : kModeButtons) {
        if (platform::IsControlChecked(button.id)) {
            checked = button.mode;
        }
    }
    return checked;
}

// The dialog's run: the clock as the pickers and "Calc." set it, the session's only on "OK".
struct TimeRun {
    Session& session;
    const SetClockFromGpsAction& setClockFromGps;
    TrackingState edited = session.tracking;

    void PickerChanged() {
        PauseAtPickedInstant(edited, Picked());
        platform::SetControlText(kJulianDateField, fmt::format("{:>6.8f}days", edited.currentTime));
        // The button checked before stays checked beside it: "OK" then takes the later of the two.
        platform::SetControlChecked(kStopButton, true);
    }

    void Calc() {
        SetClockToPickedInstant(edited, Picked());
        platform::SetControlText(kJulianDateField, fmt::format("JD: {:>6.8f}days", edited.currentTime));
    }

    // Only the clock's part: the views and the stylus are not the dialog's.
    void Accept() {
        AcceptTimeDialog(edited, LastCheckedMode(), Picked());
        session.tracking.timeMode = edited.timeMode;
        session.tracking.pauseTime = edited.pauseTime;
        session.tracking.currentTime = edited.currentTime;
    }

    void OnCommand(int control) {
        switch (control) {
            case kDatePicker:
            case kTimePicker:
                PickerChanged();
                return;
            case kCalcButton:
                Calc();
                return;
            case kSetGpsTimeButton:
                ShowGpsClockSetting(setClockFromGps());
                return;
            default:
                return;
        }
    }
};

}  // namespace

void TimeDialog(Session& session, const SetClockFromGpsAction& setClockFromGps) {
    TimeRun run{.session = session, .setClockFromGps = setClockFromGps};
    platform::RunDialog(Layout(), {.open = [&run] { Open(run.edited); },
                                   .command = [&run](int control) { run.OnCommand(control); },
                                   .accept = [&run] { run.Accept(); }});
}

}  // namespace lumok
