#include "app/dialogs/selection_dialog.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/dialogs/satellite_filter.h"
#include "app/session/current_satellite.h"
#include "app/session/session.h"
#include "app/session/tracking_state.h"
#include "elements/satellite_catalogue.h"
#include "platform/window/dialog.h"
#include "predict/report_lines.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

using platform::ControlKind;

enum SelectionControl : int {
    kCountField = 1004,
    kShownField = 1005,
    kFilterField = 1006,
    kSatelliteList = 1021,
    kToggleButton = 1029,
    kSelectShownButton = 1030,
    kDeselectShownButton = 1031,
};

// Whether "Sel./Desel." clears the marks next or sets them; every opening starts by clearing.
enum class ToggleNext { clear, mark };

platform::DialogDescription Layout() {
    return {
        .title = "Sat selection",
        .sections =
            {{.rows = {{{.kind = ControlKind::button, .id = kToggleButton, .text = "Sel./Desel."},
                        {.kind = ControlKind::text, .text = "Nr of sats"},
                        {.kind = ControlKind::edit, .id = kCountField, .enabled = false},
                        {.kind = ControlKind::text, .text = "Shown"},
                        {.kind = ControlKind::edit, .id = kShownField, .enabled = false}},
                       {{.kind = ControlKind::text, .text = "Name or Cat #"},
                        {.kind = ControlKind::searchEdit, .id = kFilterField},
                        {.kind = ControlKind::button, .id = kSelectShownButton, .text = "Select all shown"},
                        {.kind = ControlKind::button, .id = kDeselectShownButton, .text = "Deselect all shown"}},
                       {{.kind = ControlKind::listView,
                         .id = kSatelliteList,
                         // The names are shown whole, however long: many share a first word ("NAVSTAR"); and
                         // so are the numbers, which now reach six digits.
                         .columns = {{"Sel./Sat", platform::kWidthOfContents},
                                     {"Cat #", platform::kWidthOfContents},
                                     {"Element #", 40},
                                     {"Epoch", 220},
                                     {"In file #", 60}},
                         .checkBoxes = true,
                         .sorted = true,
                         .sortable = true,
                         .selection = platform::RowSelection::several}}}}},
        .cancel = platform::CancelPath::offered,
    };
}

std::string EpochText(JulianDate epoch, const TrackingState& clock) {
    const JulianDate local = epoch + clock.localOffset;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    CalendarFromJulianDate(local, year, month, day);
    TimeOfDayFromJulianDate(local, hour, minute, second);
    return fmt::format("{}-{:2d}-{:2d} {:2d}:{:02d}:{:02d} ({:3.1f} days old)", year, month, day, hour, minute, second,
                       clock.currentTime - epoch);
}

// One row per loaded satellite, given in the catalogue's order: a row's given place is its catalogue index.
// The numbers sort as numbers, the epoch by its age.
platform::ListRow SatelliteRow(const SatelliteCatalogue& catalogue, std::int32_t index, const TrackingState& clock) {
    const ElementSet& entry = catalogue.entries[static_cast<std::size_t>(index)];
    const JulianDate epoch = EpochToJulianDate(entry.epoch);
    return {.cells = {{SatelliteDisplayName(entry.name)},
                      {fmt::format("{}", entry.catnr), entry.catnr},
                      {fmt::format("{}", entry.elset), entry.elset},
                      {EpochText(epoch, clock), clock.currentTime - epoch},
                      {fmt::format("{:4d}", index), index}},
            .checked = IsSatelliteSelected(catalogue, index)};
}

void ShowShownCount() { platform::SetControlText(kShownField, fmt::format("{}", platform::RowCount(kSatelliteList))); }

void Open(const SatelliteCatalogue& catalogue, const TrackingState& clock) {
    platform::SetControlText(kCountField, fmt::format("{}", catalogue.count));
    std::vector<platform::ListRow> rows;
    rows.reserve(static_cast<std::size_t>(std::max(catalogue.count, 0)));
    for (std::int32_t index = 0; index < catalogue.count; ++index) {
        rows.push_back(SatelliteRow(catalogue, index, clock));
    }
    platform::SetRows(kSatelliteList, rows);
    ShowShownCount();
}

// The dialog's run: the marks are the checked rows, and the session's only on "OK".
struct SelectionRun {
    Session& session;
    std::int32_t current = session.tracking.currentSatellite;
    ToggleNext toggle = ToggleNext::clear;

    void Toggle() {
        const bool mark = toggle == ToggleNext::mark;
        platform::SetRowsChecked(kSatelliteList, platform::RowScope::all, mark);
        toggle = mark ? ToggleNext::clear : ToggleNext::mark;
        current = 0;
    }

    void Filter() const {
        const std::string typed = platform::ControlText(kFilterField);
        const std::vector<ElementSet>& entries = session.catalogue.entries;
        platform::FilterRows(kSatelliteList, [&typed, &entries](int index) {
            return MatchesSatelliteFilter(entries[static_cast<std::size_t>(index)], typed);
        });
        ShowShownCount();
    }

    void Accept() {
        std::vector<std::int32_t> marks(session.catalogue.selected.size(), 0);
        for (const int index : platform::CheckedRows(kSatelliteList)) {
            if (index >= 0 && static_cast<std::size_t>(index) < marks.size()) {
                marks[static_cast<std::size_t>(index)] = 1;
                current = index;
            }
        }
        // A highlighted checked row wins over the last checked one.
        for (const int index : platform::HighlightedRows(kSatelliteList)) {
            if (index >= 0 && static_cast<std::size_t>(index) < marks.size() &&
                marks[static_cast<std::size_t>(index)] == 1) {
                current = index;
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
            case kFilterField:
                Filter();
                return;
            case kSelectShownButton:
                platform::SetRowsChecked(kSatelliteList, platform::RowScope::shown, true);
                return;
            case kDeselectShownButton:
                platform::SetRowsChecked(kSatelliteList, platform::RowScope::shown, false);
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
