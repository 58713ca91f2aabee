#include "cli/passes_command.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/csv_field.h"
#include "cli/exit_status.h"
#include "cli/observer_place.h"
#include "elements/element_file.h"
#include "elements/line_reader.h"
#include "elements/satellite_catalogue.h"
#include "orbit/angles.h"
#include "orbit/not_a_number.h"
#include "predict/prediction_table.h"
#include "predict/run_prediction.h"
#include "predict/step_status.h"
#include "sky/magnitude_marker.h"
#include "sky/observer.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

constexpr const char* kHeader = "time_utc,index,catalog,name,status,magnitude,flare_angle_deg\n";

struct PassesRequest {
    const char* file = nullptr;
    double latitude = kNaN;  // degrees
    double longitude = kNaN;
    double altitude = kNaN;  // metres
    bool haveStart = false;
    bool haveHours = false;
    double utcOffset = 0.0;  // hours
    PredictionRequest prediction;
};

bool ParseHours(std::string_view text, std::uint32_t& hours) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    hours = static_cast<std::uint32_t>(std::strtoul(std::string(text).c_str(), nullptr, 10));
    return true;
}

// 'YYYY-MM-DD HH:MM:SS', a date the calendar conversions accept.
bool ParseStart(const char* text, PredictionStart& start) {
    int consumed = 0;
    if (std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%n", &start.year, &start.month, &start.day, &start.hour,
                    &start.minute, &start.second, &consumed) != 6 ||
        text[consumed] != '\0') {
        return false;
    }
    // A day the month does not have (February 31) would silently run from a day in the next.
    if (start.day < 1 || start.day > DaysInMonth(start.year, start.month) || start.hour > 23 || start.minute > 59 ||
        start.second > 59 || start.hour < 0 || start.minute < 0 || start.second < 0) {
        return false;
    }
    return JulianDateFromCalendar(start.year, start.month, start.day, start.hour, start.minute, start.second) !=
           kRefusedDate;
}

bool ParseRequest(int argc, char** argv, PassesRequest& request) {
    PredictionRequest& prediction = request.prediction;
    const std::array options{
        FlagOption("--visible", [&prediction] { prediction.satPredictVisible = 1; }),
        FlagOption("--flares", [&prediction] { prediction.flares = 1; }),
        NumberOption("--lat", request.latitude, 90.0),
        NumberOption("--lon", request.longitude),
        NumberOption("--alt", request.altitude),
        CommandOption{"--start",
                      [&](const char* value) { return request.haveStart = ParseStart(value, prediction.start); }},
        CommandOption{"--hours",
                      [&](const char* value) { return request.haveHours = ParseHours(value, prediction.hours); }},
        NumberOption("--utc-offset", request.utcOffset, 24.0),
        NumberOption("--max-mag", prediction.satPredictMag),
    };
    return ParseArguments(argc, argv, options, request.file) && request.file != nullptr &&
           !std::isnan(request.latitude) && !std::isnan(request.longitude) && !std::isnan(request.altitude) &&
           request.haveStart && request.haveHours;
}

// YYYY-MM-DD HH:MM:SS, to the nearest second.
std::string UniversalTime(JulianDate jd) {
    const auto seconds = static_cast<std::int64_t>(std::llround((jd + 0.5) * 86400.0));
    const std::int64_t day = seconds / 86400;
    const std::int64_t second = seconds % 86400;
    int year = 0;
    int month = 0;
    int date = 0;
    CalendarFromJulianDate(static_cast<double>(day), year, month, date);  // noon of that date
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, date,
                  static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
    return text;
}

std::string TrimmedName(const ElementSet& set) {
    std::string name(LineText(set.name));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

void PrintResult(const PredictionResult& result) {
    const ElementSet& set = catalogue.entries[static_cast<std::size_t>(result.satellite)];
    const bool hasMagnitude = (result.status == StepStatus::Visible || result.status == StepStatus::Flare) &&
                              result.magnitude < kPrintedMagnitudeLimit;
    char magnitude[32] = "";
    char angle[32] = "";
    if (hasMagnitude) {
        std::snprintf(magnitude, sizeof magnitude, "%.2f", result.magnitude);
    }
    if (result.status == StepStatus::Flare) {
        std::snprintf(angle, sizeof angle, "%.3f", result.flareAngle / kDegreesToRadians);
    }
    const std::string_view status = StepStatusText(result.status);
    std::printf("%s,%d,%d,%s,%.*s,%s,%s\n", UniversalTime(result.time).c_str(), result.satellite, set.catnr,
                CsvField(TrimmedName(set)).c_str(), static_cast<int>(status.size()), status.data(), magnitude, angle);
}

}  // namespace

int RunPassesCommand(int argc, char** argv) {
    PassesRequest request;
    if (!ParseRequest(argc, argv, request)) {
        return kUsageError;
    }
    if (!ReadElementFile(request.file)) {
        return kExitFailure;
    }
    PlaceObserver(request.latitude * kDegreesToRadians, request.longitude * kDegreesToRadians, request.altitude / 1000.0);
    request.prediction.localOffset = request.utcOffset / 24.0;

    RunPrediction(request.prediction, observer, PredictionSink{});
    std::fputs(kHeader, stdout);
    for (std::int32_t i = 0; i < predictionTable.count; ++i) {
        PrintResult(predictionTable.results[static_cast<std::size_t>(i)]);
    }
    std::printf("passes,%d,elapsed_ms,%u\n", predictionTable.passes, predictionTable.elapsedMs);
    return kExitSuccess;
}

}  // namespace lumok
