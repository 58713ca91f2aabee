#pragma once

#include <cstdint>
#include <string_view>

#include "elements/satellite_catalogue.h"
#include "orbit/front_end.h"
#include "predict/prediction_step.h"
#include "predict/prediction_table.h"
#include "predict/run_prediction.h"
#include "sky/magnitude_marker.h"
#include "sky/observer.h"
#include "timecal/julian_date.h"

// What an observer plans a pass with, found beside the search's one instant per pass: rise,
// culmination and set, and the part of the pass in which the satellite can be seen.
namespace lumok {

enum class DetailsKind : std::uint8_t {
    none,  // the satellite could not be followed from the result's instant
    pass,
    flare,
};

// An instant of a pass and where the satellite stands then.
struct SkyEvent {
    JulianDate time = 0.0;   // universal time
    double azimuth = 0.0;    // rad
    double elevation = 0.0;  // rad, without refraction
};

// Sunlit against a dark sky; passes searched in the passes mode only.
struct VisibleWindow {
    bool found = false;
    JulianDate from = 0.0;
    JulianDate to = 0.0;
    double brightestMagnitude = kNoMagnitude;
};

struct PassDetails {
    PredictionResult result;  // the search's result these details are of
    DetailsKind kind = DetailsKind::none;
    SkyEvent rise{};
    SkyEvent culmination{};
    SkyEvent set{};
    // A pass already up when the span begins is described from the span's start, one still up
    // when it ends up to its end.
    bool upAtSpanStart = false;
    bool upAtSpanEnd = false;
    VisibleWindow visible{};
    int antenna = 0;  // a flare's: 1 Front, 2 Left, 3 Right
};

// "Front", "Left" or "Right" for an antenna number 1 to 3, else empty.
std::string_view AntennaName(int antenna);

// The search's span and inputs that the details are found from.
struct PassDetailsRequest {
    PredictionSpan span;
    PredictionMode mode = PredictionMode::passes;
    ModelFamily family = ModelFamily::sgp4;
};

// The details of one result of a run over the catalogue loaded for it, for the same observer:
// rise, culmination and set to a fraction of a second by bracketing and root finding. A result at
// or beyond the span's end (the search's last step may overshoot it) extends the span to itself.
PassDetails DescribeResult(const SatelliteCatalogue& catalogue, const PredictionResult& result,
                           const PassDetailsRequest& request, Observer& site);

// The result as its whole pass shows it: Visible, at the visible part's brightest magnitude, when any part of
// the pass can be seen, though the search's first step up may find it eclipsed or against a light sky; any
// other result (a flare, a pass never seen) as the search found it.
PredictionResult WholePassResult(const PassDetails& details);

}  // namespace lumok
