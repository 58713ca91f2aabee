#include "app/dialogs/selection_dialog.h"

#include <fmt/core.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/session/current_satellite.h"
#include "app/session/session.h"
#include "app/session/tracking_state.h"
#include "elements/satellite_catalogue.h"
#include "platform/window/dialog.h"
#include "predict/report_lines.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

using platform::Control;
using platform::ControlKind;

enum SelectionControl : int {
    kCountField = 1004,
    kSatelliteList = 1021,
    kToggleButton = 1029,
};

enum SelectionColumn : int { kNameColumn = 0, kNumberColumn, kElementColumn, kEpochColumn, kIndexColumn };

// Whether "Sel./Desel." clears the marks next or sets them; every opening starts by clearing.
enum class ToggleNext { clear, mark };

platform::DialogDescription Layout() {
    return {
        .title = "Sat selection",
        .sections = {{.rows = {{{.kind = ControlKind::button, .id = kToggleButton, .text = "Sel./Desel."},
                                {.kind = ControlKind::text, .text = "Nr of sats"},
                                {.kind = ControlKind::edit, .id = kCountField, .enabled = false}},
                               {{.kind = ControlKind::listView,
                                 .id = kSatelliteList,
                                 // The names are shown whole, however long: many share a first word ("NAVSTAR").
                                 .columns = {{"Sel./Sat", platform::kWidthOfContents},
                                             {"Cat #", 50},
                                             {"Element #", 40},
                                             {"Epoch", 220},
                                             {"In file #", 60}},
                                 .checkBoxes = true,
                                 .sorted = true,
                                 .selection = platform::RowSelection::several}}}}},
        .cancel = platform::CancelPath::offered,
    };
}

std::string EpochText(const ElementSet& entry, const TrackingState& clock) {
    const JulianDate epoch = EpochToJulianDate(entry.epoch);
    const JulianDate local = epoch + clock.localOffset;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    CalendarFromJulianDate(local, year, month, day);
    TimeOfDayFromJulianDate(local, hour, minute, second);
    return fmt::format("{}-{:2d}-{:2d} {:2d}:{:02d}:{:02d} ({:3.1f} days old)", year, month, day, hour, minute, second,
                       clock.currentTime - epoch);
}

std::int32_t RowIndex(int row) {
    return static_cast<std::int32_t>(std::atoi(platform::RowText(kSatelliteList, row, kIndexColumn).c_str()));
}

void Open(const SatelliteCatalogue& catalogue, const TrackingState& clock) {
    platform::SetControlText(kCountField, fmt::format("{}", catalogue.count));
    for (std::int32_t index = 0; index < catalogue.count; ++index) {
        const ElementSet& entry = catalogue.entries[static_cast<std::size_t>(index)];
        platform::InsertRow(kSatelliteList, index,
                            {SatelliteDisplayName(entry.name), fmt::format("{}", entry.catnr),
                             fmt::format("{}", entry.elset), EpochText(entry, clock), fmt::format("{:4d}", index)});
    }
    for (int row = 0; row < platform::RowCount(kSatelliteList); ++row) {
        if (IsSatelliteSelected(catalogue, RowIndex(row))) {
            platform::SetRowChecked(kSatelliteList, row, true);
        }
    }
}

// The dialog's run: the marks are the checked rows, and the session's only on "OK".
struct SelectionRun {
    Session& session;
    std::int32_t current = session.tracking.currentSatellite;
    ToggleNext toggle = ToggleNext::clear;

    void Toggle() {
        const bool mark = toggle == ToggleNext::mark;
        for (int row = 0; row < platform::RowCount(kSatelliteList); ++row) {
            platform::SetRowChecked(kSatelliteList, row, mark);
        }
        toggle = mark ? ToggleNext::clear : ToggleNext::mark;
        current = 0;
    }

    void Accept() {
        std::vector<std::int32_t> marks(session.catalogue.selected.size(), 0);
        const int rows = platform::RowCount(kSatelliteList);
        for (int row = 0; row < rows; ++row) {
            const std::int32_t index = RowIndex(row);
            if (platform::IsRowChecked(kSatelliteList, row) && index >= 0 &&
                static_cast<std::size_t>(index) < marks.size()) {
                marks[static_cast<std::size_t>(index)] = 1;
                current = index;
            }
        }
        // A highlighted checked row wins over the last checked one.
        for (int row = 0; row < rows; ++row) {
            if (platform::IsRowSelected(kSatelliteList, row) && platform::IsRowChecked(kSatelliteList, row)) {
                current = RowIndex(row);
            }
        }
        session.catalogue.selected = marks;
        session.tracking.currentSatellite = current;
        MakeSatelliteCurrent(session, current);
    }

    void OnCommand(int control) {
        switch (control) {
            case kToggleButton:
                Toggle();
                return;
            default:
                return;
        }
    }
};

}  // namespace

void SelectionDialog(Session& session) {
    SelectionRun run{.session = session};
    platform::RunDialog(Layout(), {.open = [&run] { Open(run.session.catalogue, run.session.tracking); },
                                   .command = [&run](int control) { run.OnCommand(control); },
                                   .accept = [&run] { run.Accept(); }});
}

}  // namespace lumok
