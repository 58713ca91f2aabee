#include "predict/prediction_csv.h"

#include <cstddef>

#include "elements/line_reader.h"
#include "elements/satellite_catalogue.h"
#include "orbit/angles.h"
#include "predict/csv_field.h"
#include "predict/number_text.h"
#include "predict/step_status.h"
#include "sky/magnitude_marker.h"
#include "timecal/calendar_text.h"

namespace lumok {
namespace {

std::string TrimmedName(const ElementSet& set) {
    std::string name(LineText(set.name));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

std::string Degrees(double radians) { return NumberText("%.1f", DisplayDegrees(radians)); }

std::string Magnitude(double magnitude) {
    return magnitude < kPrintedMagnitudeLimit ? NumberText("%.2f", magnitude) : std::string();
}

std::string InProgress(const PassDetails& details) {
    if (details.upAtSpanStart && details.upAtSpanEnd) {
        return "start end";
    }
    return details.upAtSpanStart ? "start" : (details.upAtSpanEnd ? "end" : "");
}

}  // namespace

std::string ResultCsv(const SatelliteCatalogue& catalogue, const PredictionResult& result) {
    const ElementSet& set = catalogue.entries[static_cast<std::size_t>(result.satellite)];
    const bool hasMagnitude = result.status == StepStatus::Visible || result.status == StepStatus::Flare;
    std::string row = CalendarText(result.time) + ',' + std::to_string(result.satellite) + ',' +
                      std::to_string(set.catnr) + ',' + CsvField(TrimmedName(set)) + ',' +
                      std::string(StepStatusText(result.status)) + ',' +
                      (hasMagnitude ? Magnitude(result.magnitude) : std::string()) + ',';
    if (result.status == StepStatus::Flare) {
        row += NumberText("%.3f", DisplayDegrees(result.flareAngle));
    }
    return row;
}

std::string DetailsCsv(const SatelliteCatalogue& catalogue, const PassDetails& details) {
    std::string row = ResultCsv(catalogue, details.result);
    if (details.kind == DetailsKind::pass) {
        const VisibleWindow& visible = details.visible;
        const std::string highest = NumberText("%.2f", DisplayDegrees(details.culmination.elevation));
        row += ',' + CalendarText(details.rise.time) + ',' + Degrees(details.rise.azimuth) + ',' +
               CalendarText(details.culmination.time) + ',' + highest + ',' + CalendarText(details.set.time) + ',' +
               Degrees(details.set.azimuth) + ',' + (visible.found ? CalendarText(visible.from) : std::string()) + ',' +
               (visible.found ? CalendarText(visible.to) : std::string()) + ',' +
               (visible.found ? Magnitude(visible.brightestMagnitude) : std::string()) + ',' + InProgress(details) +
               ',';
    } else if (details.kind == DetailsKind::flare) {
        row += ",,," + CalendarText(details.result.time) + ",,,,,," + Magnitude(details.result.magnitude) + ",," +
               std::string(AntennaName(details.antenna));
    } else {
        row += ",,,,,,,,,,,";
    }
    return row;
}

std::string DetailsCsvFile(const SatelliteCatalogue& catalogue, std::span<const PassDetails> details) {
    std::string text = std::string(kResultColumns) + ',' + std::string(kDetailsColumns) + '\n';
    for (const PassDetails& entry : details) {
        text += DetailsCsv(catalogue, entry) + '\n';
    }
    return text;
}

}  // namespace lumok
