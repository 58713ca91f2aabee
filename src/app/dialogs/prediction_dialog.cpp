#include "app/dialogs/prediction_dialog.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs/dialog_fields.h"
#include "app/session/prediction_results.h"
#include "app/session/session.h"
#include "app/session/settings.h"
#include "app/session/tracking_state.h"
#include "elements/element_copy.h"
#include "elements/satellite_catalogue.h"
#include "elements/working_set.h"
#include "orbit/angles.h"
#include "platform/device_clock.h"
#include "platform/file_save_dialog.h"
#include "platform/message_box.h"
#include "platform/window/dialog.h"
#include "predict/pass_details_table.h"
#include "predict/prediction_calendar.h"
#include "predict/prediction_csv.h"
#include "predict/prediction_table.h"
#include "predict/report_lines.h"
#include "predict/run_prediction.h"
#include "predict/step_status.h"
#include "timecal/julian_date.h"
#include "timecal/local_time_offset.h"

namespace lumok {
namespace {

using platform::Control;
using platform::ControlKind;

enum PredictionControl : int {
    kHoursField = 1000,
    kSatellitesBar = 1017,
    kTenthsBar = 1018,
    kDatePicker = 1020,
    kResultList = 1024,
    kPredictButton = 1027,
    kExportButton = 1028,
    kTimePicker = 1030,
};

enum ResultColumn : int { kSatColumn = 0, kTimeColumn, kStatusColumn, kMagnitudeColumn, kFlareColumn, kIndexColumn };

constexpr std::string_view kDefaultHours = "2";
constexpr std::string_view kNotAvailable = "N/A";
constexpr std::string_view kSearchResultCaption = "Search result";
constexpr int kTenths = 10;

platform::DialogDescription Layout() {
    return {
        .title = "Prediction",
        .sections = {{.rows = {{{.kind = ControlKind::datePicker, .id = kDatePicker},
                                {.kind = ControlKind::timePicker, .id = kTimePicker}},
                               {{.kind = ControlKind::digitsEdit, .id = kHoursField},
                                {.kind = ControlKind::text, .text = "h to predict"},
                                {.kind = ControlKind::button, .id = kPredictButton, .text = "Predict"},
                                {.kind = ControlKind::button, .id = kExportButton, .text = "Export"}},
                               {{.kind = ControlKind::progressBar, .id = kSatellitesBar}},
                               {{.kind = ControlKind::progressBar, .id = kTenthsBar}},
                               {{.kind = ControlKind::listView,
                                 .id = kResultList,
                                 .columns = {{"Sat", 105},
                                             {"Time", 130},
                                             {"Status", 30},
                                             {"Magnitude", 50},
                                             {"Flare angle", 40},
                                             {"Nr in file", 30}},
                                 .selection = platform::RowSelection::single}}}}},
        .cancel = platform::CancelPath::offered,
    };
}

// The opening refills the list in one set of formats, the search fills it in another. Each is checked against
// its argument's type here; the rows hand the chosen one to vformat.
struct RowFormats {
    fmt::format_string<std::string> name;
    fmt::format_string<double> magnitude;
    fmt::format_string<double> flareAngle;  // degrees
};
constexpr RowFormats kOpeningFormats{"{}", "{:2.1f}", "{:2.2f} deg"};
constexpr RowFormats kSearchFormats{"{}  ", "{:3.1f}", "{:2.2f}°"};

std::vector<std::string> RowTexts(const SatelliteCatalogue& catalogue, const PredictionResult& result,
                                  const RowFormats& formats, double localOffset) {
    ElementSet satellite;
    CopyToWorkingSet(catalogue, result.satellite, satellite);
    const JulianDate local = result.time + localOffset;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    CalendarFromJulianDate(local, year, month, day);
    TimeOfDayFromJulianDate(local, hour, minute, second);
    std::string magnitude(kNotAvailable);
    std::string flareAngle(kNotAvailable);
    if (result.status == StepStatus::Visible || result.status == StepStatus::Flare) {
        magnitude = fmt::vformat(formats.magnitude, fmt::make_format_args(result.magnitude));
    }
    if (result.status == StepStatus::Flare) {
        const double degrees = result.flareAngle / kDegreesToRadians;
        flareAngle = fmt::vformat(formats.flareAngle, fmt::make_format_args(degrees));
    }
    const std::string name = SatelliteDisplayName(satellite.name);
    return {fmt::vformat(formats.name, fmt::make_format_args(name)),
            fmt::format("{}-{}-{} {}:{:02d}:{:02d}", year, month, day, hour, minute, second),
            std::string(StepStatusText(result.status)),
            magnitude,
            flareAngle,
            fmt::format("{}", result.satellite)};
}

void Open(const Session& session) {
    platform::SetControlText(kHoursField, kDefaultHours);
    const platform::CalendarTime now = platform::ReadLocalTime();
    platform::SetPickerDate(kDatePicker, {now.year, now.month, now.day});
    platform::SetPickerTime(kTimePicker, {now.hour, now.minute, now.second});
    const PredictionTable& table = session.prediction.table;
    for (std::int32_t i = 0; i < table.count; ++i) {
        platform::InsertRow(kResultList, 0,
                            RowTexts(session.catalogue, table.results[static_cast<std::size_t>(i)], kOpeningFormats,
                                     session.tracking.localOffset));
    }
}

// The context is the session, for each row's satellite and local time.
PredictionSink ProgressSink(Session& session) {
    PredictionSink sink;
    sink.context = &session;
    sink.satellitesDone = [](void*, std::int32_t done) { platform::SetProgressValue(kSatellitesBar, done); };
    sink.tenthsDone = [](void*, std::int32_t tenths) { platform::SetProgressValue(kTenthsBar, tenths); };
    sink.resultAdded = [](void* context, const PredictionResult& result) {
        const Session& searched = *static_cast<const Session*>(context);
        platform::InsertRow(kResultList, 0,
                            RowTexts(searched.catalogue, result, kSearchFormats, searched.tracking.localOffset));
    };
    return sink;
}

// The search's results are the session's at once, as its output rather than an edit: a reopening shows them,
// and "Export" saves them, whichever way the dialog closed.
void Predict(Session& session) {
    const Settings& chosen = session.settings;
    const platform::PickerTime time = platform::PickedTime(kTimePicker);
    const platform::PickerDate date = platform::PickedDate(kDatePicker);
    PredictionRequest request;
    request.start = {date.year, date.month, date.day, time.hour, time.minute, time.second};
    request.hours = ReadUnsignedField(kHoursField);
    request.localOffset = session.tracking.localOffset;
    request.flares = chosen.iridiumFlares;
    request.satPredictVisible = chosen.predictVisibleOnly;
    request.satPredictMag = chosen.satPredictMag;
    request.family = chosen.modelFamily;

    platform::ClearRows(kResultList);
    platform::SetProgressRange(kSatellitesBar, 0, session.catalogue.count);
    platform::SetProgressRange(kTenthsBar, 0, kTenths);
    PredictionResults& results = session.prediction;
    results.table = RunPrediction(session.catalogue, request, session.observer, ProgressSink(session));
    results.details = DescribePredictionTable(session.catalogue, results.table, request, session.observer);
    const PredictionTable& table = results.table;
    platform::ShowMessageBox(
        fmt::format("Number of passes {} calculated in {:3.2f}s", table.passes, table.elapsedMs / 1000.0),
        kSearchResultCaption, platform::MessageIcon::none);
}

enum class ExportFormat : std::size_t { csv = 0, calendar = 1 };
constexpr std::array<platform::SaveFormat, 2> kExportFormats{{{"CSV", "csv"}, {"iCalendar", "ics"}}};

// A name ending in one of the formats' extensions is saved in that format, whichever was chosen.
ExportFormat FormatOf(const platform::FileSaveAnswer& answer) {
    std::string extension = std::filesystem::path(answer.path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::size_t i = 0; i < kExportFormats.size(); ++i) {
        if (extension.size() > 1 && extension.substr(1) == kExportFormats[i].extension) {
            return static_cast<ExportFormat>(i);
        }
    }
    return answer.format == static_cast<std::size_t>(ExportFormat::calendar) ? ExportFormat::calendar
                                                                             : ExportFormat::csv;
}

// The last search's results with their details, as the file the user names.
void Export(const SatelliteCatalogue& catalogue, const PredictionResults& results) {
    const std::optional<platform::FileSaveAnswer> answer =
        platform::ShowFileSaveDialog({.title = "Export", .formats = kExportFormats, .suggestedName = "passes.csv"});
    if (!answer) {
        return;
    }
    const PassDetailsTable& described = results.details;
    const std::span<const PassDetails> details(described.entries.data(), static_cast<std::size_t>(described.count));
    SaveWholeFile(answer->path, FormatOf(*answer) == ExportFormat::calendar
                                    ? PredictionCalendar(catalogue, details, CurrentUniversalJulianDate())
                                    : DetailsCsvFile(catalogue, details));
}

// The list mirrors the table newest first: row r shows result count - 1 - r.
void JumpToSelectedResult(Session& session) {
    const PredictionTable& table = session.prediction.table;
    const int rows = platform::RowCount(kResultList);
    for (int row = 0; row < rows; ++row) {
        const int result = table.count - 1 - row;
        if (!platform::IsRowSelected(kResultList, row) || result < 0) {
            continue;
        }
        const std::int32_t index = std::atoi(platform::RowText(kResultList, row, kIndexColumn).c_str());
        if (index < 0 || index >= kMaxSatellites) {
            continue;
        }
        const PredictionResult& found = table.results[static_cast<std::size_t>(result)];
        session.catalogue.selected[static_cast<std::size_t>(index)] = 1;
        session.tracking.currentSatellite = index;
        session.tracking.pauseTime = found.time;
        session.tracking.timeMode = TimeMode::Paused;
        CopyToWorkingSet(session.catalogue, found.satellite, session.trackingWorkingSet);
    }
}

void OnCommand(Session& session, int control) {
    switch (control) {
        case kPredictButton:
            Predict(session);
            return;
        case kExportButton:
            Export(session.catalogue, session.prediction);
            return;
        default:
            return;
    }
}

}  // namespace

void PredictionDialog(Session& session) {
    platform::RunDialog(Layout(), {.open = [&session] { Open(session); },
                                   .command = [&session](int control) { OnCommand(session, control); },
                                   .accept = [&session] { JumpToSelectedResult(session); }});
}

}  // namespace lumok
