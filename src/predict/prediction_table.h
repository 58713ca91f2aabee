#pragma once

#include <cstdint>
#include <vector>

#include "predict/step_status.h"
#include "sky/iridium_flare.h"
#include "sky/magnitude_marker.h"
#include "timecal/julian_date.h"

namespace lumok {

struct PredictionResult {
    JulianDate time = 0.0;       // universal time
    std::int32_t satellite = 0;  // catalogue index at the time of the run
    StepStatus status = StepStatus::Invisible;
    double magnitude = kNoMagnitude;  // visual for Visible, the flare's for Flare
    double flareAngle = kNoFlare;     // rad, for Flare only
};

// A run's results, by satellite in catalogue order and within one satellite by time.
struct PredictionTable {
    std::vector<PredictionResult> results;
    std::int32_t passes = 0;
    std::uint32_t elapsedMs = 0;
};

}  // namespace lumok
