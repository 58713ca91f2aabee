#pragma once

#include <cstdint>

#include "elements/element_set.h"
#include "orbit/propagator.h"
#include "predict/step_status.h"
#include "sky/iridium_flare.h"
#include "sky/magnitude_marker.h"
#include "sky/observer.h"
#include "timecal/julian_date.h"

namespace lumok {

// What a step finds besides its status.
struct StepOutputs {
    double magnitude = kNoMagnitude;  // visual when Visible; in flare mode the flare's
    double flareAngle = kNoFlare;     // rad; written only in flare mode, for a satellite up and sunlit
    int antenna = 0;                  // 1 to 3, with the flare angle
};

inline constexpr double kDarkSkySunElevation = -0.13;  // rad

// Whether a step searches for Iridium flares or for visible passes.
enum class PredictionMode : std::uint8_t { passes = 0, flares = 1 };

// Runs the satellite on to jd and classifies the step for the observer: below the horizon,
// eclipsed, sunlit, visible against a dark sky with its visual magnitude (passes) or flaring
// (flares). A satellite that cannot be propagated is Invisible.
StepStatus PredictionStep(JulianDate jd, Propagator& satellite, Observer& site, PredictionMode mode, StepOutputs& out);

}  // namespace lumok
