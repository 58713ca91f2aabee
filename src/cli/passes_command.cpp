#include "cli/passes_command.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/calendar_start.h"
#include "cli/exit_status.h"
#include "elements/element_file.h"
#include "orbit/angles.h"
#include "orbit/not_a_number.h"
#include "predict/pass_details_table.h"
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

struct PassesRequest {
    const char* file = nullptr;
    double latitude = kNaN;  // degrees
    double longitude = kNaN;
    double altitude = kNaN;  // metres
    bool haveStart = false;
    bool haveHours = false;
    double utcOffset = 0.0;  // hours
    bool details = false;
    PassesFormat format = PassesFormat::csv;
    PredictionRequest prediction;
};

bool ParseHours(std::string_view text, std::uint32_t& hours) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    hours = static_cast<std::uint32_t>(std::strtoul(std::string(text).c_str(), nullptr, 10));
    return true;
}

bool ParseRequest(int argc, char** argv, PassesRequest& request) {
    PredictionRequest& prediction = request.prediction;
    const std::array options{
        FlagOption("--visible", [&prediction] { prediction.satPredictVisible = 1; }),
        FlagOption("--flares", [&prediction] { prediction.flares = 1; }),
        FlagOption("--details", [&request] { request.details = true; }),
        CommandOption{"--format", [&request](const char* value) { return ParseFormat(value, request.format); }},
        NumberOption("--lat", request.latitude, 90.0),
        NumberOption("--lon", request.longitude),
        NumberOption("--alt", request.altitude),
        CommandOption{
            "--start",
            [&](const char* value) { return request.haveStart = ParseCalendarStart(value, prediction.start); }},
        CommandOption{"--hours",
                      [&](const char* value) { return request.haveHours = ParseHours(value, prediction.hours); }},
        NumberOption("--utc-offset", request.utcOffset, 24.0),
        NumberOption("--max-mag", prediction.satPredictMag),
    };
    return ParseArguments(argc, argv, options, request.file) && request.file != nullptr &&
           !std::isnan(request.latitude) && !std::isnan(request.longitude) && !std::isnan(request.altitude) &&
           request.haveStart && request.haveHours;
}

}  // namespace

int RunPassesCommand(int argc, char** argv) {
    PassesRequest request;
    if (!ParseRequest(argc, argv, request)) {
        return kUsageError;
    }
    SatelliteCatalogue catalogue;
    if (!ReadElementFile(catalogue, request.file)) {
        return kExitFailure;
    }
    Observer observer = ObserverAt(request.latitude * kDegreesToRadians, request.longitude * kDegreesToRadians,
                                   request.altitude / 1000.0);
    request.prediction.localOffset = request.utcOffset / 24.0;

    const PredictionTable table = RunPrediction(catalogue, request.prediction, observer, PredictionSink{});
    const std::span<const PredictionResult> results(table.results.data(), static_cast<std::size_t>(table.count));
    if (request.format == PassesFormat::ics) {
        const PassDetailsTable described = DescribePredictionTable(catalogue, table, request.prediction, observer);
        const std::string calendar = PredictionCalendar(
            catalogue,
            std::span<const PassDetails>(described.entries.data(), static_cast<std::size_t>(described.count)),
            CurrentUniversalJulianDate());
        std::fwrite(calendar.data(), 1, calendar.size(), stdout);
        return kExitSuccess;
    }
    if (request.details) {
        const PassDetailsTable described = DescribePredictionTable(catalogue, table, request.prediction, observer);
        std::printf("%.*s,%.*s\n", static_cast<int>(kResultColumns.size()), kResultColumns.data(),
                    static_cast<int>(kDetailsColumns.size()), kDetailsColumns.data());
        for (std::int32_t i = 0; i < described.count; ++i) {
            std::printf("%s\n", DetailsCsv(catalogue, described.entries[static_cast<std::size_t>(i)]).c_str());
        }
    } else {
        std::printf("%.*s\n", static_cast<int>(kResultColumns.size()), kResultColumns.data());
        for (const PredictionResult& result : results) {
            std::printf("%s\n", ResultCsv(catalogue, result).c_str());
        }
    }
    std::printf("passes,%d,elapsed_ms,%u\n", table.passes, table.elapsedMs);
    return kExitSuccess;
}

}  // namespace lumok
