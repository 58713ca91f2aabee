#pragma once

#include <span>
#include <string>
#include <string_view>

#include "elements/satellite_catalogue.h"
#include "predict/pass_details.h"
#include "predict/prediction_table.h"

// Prediction results as CSV rows (universal time, degrees), naming the satellites of the catalogue.
namespace lumok {

inline constexpr std::string_view kResultColumns = "time_utc,index,catalog,name,status,magnitude,flare_angle_deg";
// Appended to the result's columns by the details; empty where they do not apply. in_progress says
// "start", "end" or "start end" for a pass cut by the span; antenna names a flare's.
inline constexpr std::string_view kDetailsColumns =
    "aos_utc,aos_az_deg,tca_utc,max_el_deg,los_utc,los_az_deg,visible_from_utc,visible_to_utc,brightest_mag,"
    "in_progress,antenna";

// One result's columns, without a line end.
std::string ResultCsv(const SatelliteCatalogue& catalogue, const PredictionResult& result);

// Its result's columns and the details', without a line end.
std::string DetailsCsv(const SatelliteCatalogue& catalogue, const PassDetails& details);

// A header line and one line per entry, each ended by a line feed.
std::string DetailsCsvFile(const SatelliteCatalogue& catalogue, std::span<const PassDetails> details);

}  // namespace lumok
