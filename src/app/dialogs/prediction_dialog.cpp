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
#include "platform/file_save_dialog.h"
#include "platform/message_box.h"
#include "platform/window/dialog.h"
#include "predict/pass_details.h"
#include "predict/pass_details_table.h"
#include "predict/prediction_calendar.h"
#include "predict/prediction_csv.h"
#include "predict/prediction_table.h"
#include "predict/report_lines.h"
#include "predict/run_prediction.h"
#include "predict/step_status.h"
#include "sky/magnitude_marker.h"
#include "timecal/julian_date.h"
#include "timecal/local_time_offset.h"
#include "timecal/utc_offset_text.h"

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
constexpr std::string_view kExportTitle = "Export";
constexpr int kTenths = 10;

std::string TimeColumnHeader(double localOffset) { return fmt::format("Time ({})", UtcOffsetText(localOffset)); }

std::string SavedToText(std::string_view path) { return fmt::format("Saved to {}", path); }

// The columns as wide as their texts; the times are local, in the zone the header names.
platform::DialogDescription Layout(double localOffset) {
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
                                 .columns = {{"Sat"},
                                             {TimeColumnHeader(localOffset)},
                                             {"Status"},
                                             {"Magnitude"},
                                             {"Flare angle"},
                                             {"Nr in file"}},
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
    if ((result.status == StepStatus::Visible || result.status == StepStatus::Flare) &&
        result.magnitude < kPrintedMagnitudeLimit) {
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

// A result as its whole pass shows it, once the run's details are found.
PredictionResult ListedResult(const PredictionResults& results, std::int32_t i) {
    const std::size_t entry = static_cast<std::size_t>(i);
    return i < results.details.count ? WholePassResult(results.details.entries[entry]) : results.table.results[entry];
}

void ListResults(const Session& session, const RowFormats& formats) {
    platform::ClearRows(kResultList);
    for (std::int32_t i = 0; i < session.prediction.table.count; ++i) {
        platform::InsertRow(
            kResultList, 0,
            RowTexts(session.catalogue, ListedResult(session.prediction, i), formats, session.tracking.localOffset));
    }
}

// The search starts at the session's clock, simulated or not.
void Open(const Session& session) {
    platform::SetControlText(kHoursField, kDefaultHours);
    ShowLocalTimeInPickers(kDatePicker, kTimePicker, session.tracking);
    ListResults(session, kOpeningFormats);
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
// and "Export" saves them, whichever way the dialog closed. The rows come as the search finds them, with the
// status of the pass's first step up; once the passes are described they show each pass whole.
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
    ListResults(session, kSearchFormats);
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

// The last search's results with their details, as the file the user names; the dialog opens in the folder
// of the export before.
void Export(Session& session) {
    const std::optional<platform::FileSaveAnswer> answer =
        platform::ShowFileSaveDialog({.title = kExportTitle,
                                      .formats = kExportFormats,
                                      .suggestedName = "passes.csv",
                                      .folder = session.predictionExportFolder});
    if (!answer) {
        return;
    }
    const SatelliteCatalogue& catalogue = session.catalogue;
    const PassDetailsTable& described = session.prediction.details;
    const std::span<const PassDetails> details(described.entries.data(), static_cast<std::size_t>(described.count));
    if (SaveWholeFile(answer->path, FormatOf(*answer) == ExportFormat::calendar
                                        ? PredictionCalendar(catalogue, details, CurrentUniversalJulianDate())
                                        : DetailsCsvFile(catalogue, details))) {
        session.predictionExportFolder = std::filesystem::path(answer->path).parent_path().string();
        platform::ShowMessageBox(SavedToText(answer->path), kExportTitle, platform::MessageIcon::none);
    }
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
        if (index < 0 || static_cast<std::size_t>(index) >= session.catalogue.selected.size()) {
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
            Export(session);
            return;
        default:
            return;
    }
}

}  // namespace

void PredictionDialog(Session& session) {
    platform::RunDialog(Layout(session.tracking.localOffset),
                        {.open = [&session] { Open(session); },
                         .command = [&session](int control) { OnCommand(session, control); },
                         .accept = [&session] { JumpToSelectedResult(session); }});
}

}  // namespace lumok
