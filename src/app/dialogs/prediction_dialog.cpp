#include "app/dialogs/prediction_dialog.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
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
#include "predict/background_prediction.h"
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
constexpr std::string_view kPredictText = "Predict";
constexpr std::string_view kStopText = "Stop";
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
                                {.kind = ControlKind::button, .id = kPredictButton, .text = std::string(kPredictText)},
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
PredictionResult ListedResult(const PredictionResults& results, std::size_t i) {
    return i < results.details.entries.size() ? WholePassResult(results.details.entries[i]) : results.table.results[i];
}

// Newest first: row r shows result count - 1 - r.
void ListResults(const Session& session, const RowFormats& formats) {
    platform::ClearRows(kResultList);
    const std::vector<PredictionResult>& results = session.prediction.table.results;
    std::vector<std::vector<std::string>> rows;
    rows.reserve(results.size());
    for (std::size_t i = results.size(); i-- > 0;) {
        rows.push_back(
            RowTexts(session.catalogue, ListedResult(session.prediction, i), formats, session.tracking.localOffset));
    }
    platform::InsertRows(kResultList, 0, rows);
}

// The search starts at the session's clock, simulated or not.
void Open(const Session& session) {
    platform::SetControlText(kHoursField, kDefaultHours);
    ShowLocalTimeInPickers(kDatePicker, kTimePicker, session.tracking);
    ListResults(session, kOpeningFormats);
}

PredictionRequest RequestFromControls(const Session& session) {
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
    return request;
}

// "Predict" starts the search on threads of its own, and the dialog's refresh shows what it has found: the
// window goes on meanwhile. The button reads "Stop" while the search runs; closing the dialog stops it too.
// The search's results are the session's as they come, as its output rather than an edit: a reopening shows
// them, and "Export" saves them, whichever way the dialog closed. Each row shows its pass whole.
class PredictionSearch {
public:
    explicit PredictionSearch(Session& session) : session_(session) {}

    void PredictOrStop() {
        if (search_) {
            stopAsked_ = true;
            search_->Stop();
            return;
        }
        const PredictionRequest request = RequestFromControls(session_);
        platform::ClearRows(kResultList);
        platform::SetProgressRange(kSatellitesBar, 0, session_.catalogue.count);
        platform::SetProgressRange(kTenthsBar, 0, kTenths);
        platform::SetProgressValue(kSatellitesBar, 0);
        platform::SetProgressValue(kTenthsBar, 0);
        session_.prediction = PredictionResults{};
        stopAsked_ = false;
        search_ = std::make_unique<BackgroundPrediction>(session_.catalogue, request, session_.observer, AllCores());
        platform::SetControlText(kPredictButton, kStopText);
    }

    // The rows found since the last refresh, the bars, and at the end the number of passes.
    void Refresh() {
        if (!search_) {
            return;
        }
        PredictionNews news = search_->TakeNews();
        PredictionResults& results = session_.prediction;
        std::vector<std::vector<std::string>> rows;
        rows.reserve(news.described.size());
        for (auto found = news.described.rbegin(); found != news.described.rend(); ++found) {
            rows.push_back(
                RowTexts(search_->Catalogue(), WholePassResult(*found), kSearchFormats, session_.tracking.localOffset));
        }
        for (PassDetails& found : news.described) {
            results.table.results.push_back(found.result);
            results.details.entries.push_back(std::move(found));
        }
        platform::InsertRows(kResultList, 0, rows);
        platform::SetProgressValue(kSatellitesBar, news.satellitesDone);
        platform::SetProgressValue(kTenthsBar, news.tenths);
        if (!news.ended) {
            return;
        }
        results.table.passes = news.ended->passes;
        results.table.elapsedMs = news.ended->elapsedMs;
        // Before the message box, whose own event loop runs further refreshes.
        search_.reset();
        platform::SetControlText(kPredictButton, kPredictText);
        if (!stopAsked_) {
            platform::ShowMessageBox(fmt::format("Number of passes {} calculated in {:3.2f}s", results.table.passes,
                                                 results.table.elapsedMs / 1000.0),
                                     kSearchResultCaption, platform::MessageIcon::none);
        }
    }

private:
    Session& session_;
    std::unique_ptr<BackgroundPrediction> search_;
    bool stopAsked_ = false;
};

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
    const std::vector<PassDetails>& details = session.prediction.details.entries;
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
    const int count = static_cast<int>(table.results.size());
    for (int row = 0; row < rows; ++row) {
        const int result = count - 1 - row;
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

void OnCommand(Session& session, PredictionSearch& search, int control) {
    switch (control) {
        case kPredictButton:
            search.PredictOrStop();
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
    PredictionSearch search(session);
    platform::RunDialog(Layout(session.tracking.localOffset),
                        {.open = [&session] { Open(session); },
                         .command = [&session, &search](int control) { OnCommand(session, search, control); },
                         .accept = [&session] { JumpToSelectedResult(session); },
                         .refresh = [&search] { search.Refresh(); }});
}

}  // namespace lumok
