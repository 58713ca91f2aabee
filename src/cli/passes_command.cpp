#include "cli/passes_command.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/calendar_start.h"
#include "cli/element_file_input.h"
#include "cli/exit_status.h"
#include "cli/interrupt.h"
#include "cli/observer_place.h"
#include "orbit/angles.h"
#include "predict/pass_details.h"
#include "predict/prediction_calendar.h"
#include "predict/prediction_csv.h"
#include "predict/prediction_table.h"
#include "predict/run_prediction.h"
#include "sky/observer.h"
#include "timecal/julian_date.h"
#include "timecal/local_time_offset.h"

namespace lumok {
namespace {

enum class PassesFormat : std::uint8_t { csv, ics };

bool ParseFormat(std::string_view text, PassesFormat& format) {
    if (text == "csv") {
        format = PassesFormat::csv;
        return true;
    }
    if (text == "ics") {
        format = PassesFormat::ics;
        return true;
    }
    return false;
}

// Hours: the span's longest is a year; the prediction itself reads more than 100 as 1, as the dialog does.
// The prediction spans at most 100 hours; a longer span is refused, not shortened.
constexpr NumberRange kHoursRange{0.0, 100.0, LowestBound::excluded, NumberKind::whole};
constexpr NumberRange kUtcOffsetRange{-24.0, 24.0};  // hours
constexpr NumberRange kMagnitudeRange{-30.0, 30.0};
constexpr std::uint32_t kDefaultHours = 24;
constexpr NumberRange kThreadsRange{1.0, 1024.0, LowestBound::included, NumberKind::whole};

struct PassesRequest {
    const char* file = nullptr;
    PlaceArguments place;
    bool haveStart = false;
    double utcOffset = 0.0;  // hours
    bool details = false;
    PassesFormat format = PassesFormat::csv;
    std::int32_t threads = AllCores();
    PredictionRequest prediction;
};

std::optional<ObserverPlace> ParseRequest(int argc, char** argv, PassesRequest& request) {
    PredictionRequest& prediction = request.prediction;
    prediction.hours = kDefaultHours;
    std::vector<CommandOption> options{
        FlagOption("--visible", [&prediction] { prediction.satPredictVisible = 1; }),
        FlagOption("--flares", [&prediction] { prediction.flares = 1; }),
        FlagOption("--details", [&request] { request.details = true; }),
        CommandOption{"--format", [&request](const char* value) { return ParseFormat(value, request.format); }},
        CommandOption{
            "--start",
            [&](const char* value) { return request.haveStart = ParseCalendarStart(value, prediction.start); }, false,
            "a date and time 'YYYY-MM-DD HH:MM:SS' of the years 1583 to 3000"},
        NumberOption("--hours", prediction.hours, kHoursRange),
        NumberOption("--utc-offset", request.utcOffset, kUtcOffsetRange),
        NumberOption("--max-mag", prediction.satPredictMag, kMagnitudeRange),
        NumberOption("--threads", request.threads, kThreadsRange),
    };
    AddPlaceOptions(options, request.place);
    if (!ParseArguments(argc, argv, options, request.file) || request.file == nullptr) {
        return std::nullopt;
    }
    if (!request.haveStart) {
        // Now, in the local time of the offset given.
        prediction.start = CalendarStartAt(CurrentUniversalJulianDate() + request.utcOffset / 24.0);
    }
    return GivenPlace(request.place);
}

// Each row as soon as its satellite's search is committed; an iCalendar file once the run is over.
struct PassesOutput {
    const SatelliteCatalogue& catalogue;
    PassesFormat format;
    bool details;
    std::vector<PassDetails> described;  // for the calendar

    PredictionSink Sink() {
        PredictionSink sink;
        sink.context = this;
        if (format == PassesFormat::csv && !details) {
            sink.resultAdded = [](void* context, const PredictionResult& result) {
                const PassesOutput& output = *static_cast<const PassesOutput*>(context);
                std::printf("%s\n", ResultCsv(output.catalogue, result).c_str());
            };
            return sink;
        }
        sink.resultDescribed = [](void* context, const PassDetails& pass) {
            PassesOutput& output = *static_cast<PassesOutput*>(context);
            if (output.format == PassesFormat::ics) {
                output.described.push_back(pass);
            } else {
                std::printf("%s\n", DetailsCsv(output.catalogue, pass).c_str());
            }
        };
        return sink;
    }
};

void PrintHeader(const PassesOutput& output) {
    if (output.format == PassesFormat::ics) {
        return;
    }
    if (output.details) {
        std::printf("%.*s,%.*s\n", static_cast<int>(kResultColumns.size()), kResultColumns.data(),
                    static_cast<int>(kDetailsColumns.size()), kDetailsColumns.data());
    } else {
        std::printf("%.*s\n", static_cast<int>(kResultColumns.size()), kResultColumns.data());
    }
}

void PrintEnd(const PassesOutput& output, const PredictionTable& table) {
    if (output.format == PassesFormat::ics) {
        const std::string calendar =
            PredictionCalendar(output.catalogue, output.described, CurrentUniversalJulianDate());
        std::fwrite(calendar.data(), 1, calendar.size(), stdout);
        return;
    }
    std::printf("passes,%d,elapsed_ms,%u\n", table.passes, table.elapsedMs);
}

}  // namespace

int RunPassesCommand(int argc, char** argv) {
    PassesRequest request;
    const std::optional<ObserverPlace> place = ParseRequest(argc, argv, request);
    if (!place) {
        return kUsageError;
    }
    SatelliteCatalogue catalogue;
    if (!ReadCommandElementFile(catalogue, request.file)) {
        return kExitFailure;
    }
    Observer observer =
        ObserverAt(place->latitude * kDegreesToRadians, place->longitude * kDegreesToRadians, place->altitude / 1000.0);
    request.prediction.localOffset = request.utcOffset / 24.0;

    PassesOutput output{catalogue, request.format, request.details, {}};
    PrintHeader(output);
    CatchInterrupts();
    const PredictionTable table = RunPrediction(catalogue, request.prediction, observer, output.Sink(),
                                                {.threads = request.threads, .stop = &InterruptFlag()});
    PrintEnd(output, table);
    if (InterruptFlag().load()) {
        std::fputs("lumok-cli passes: interrupted; the results of the satellites searched by then\n", stderr);
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace lumok
