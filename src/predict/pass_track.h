#pragma once

#include <cstdint>
#include <optional>

#include "elements/satellite_catalogue.h"
#include "orbit/propagator.h"
#include "predict/prediction_step.h"
#include "sky/observer.h"
#include "timecal/julian_date.h"

// One satellite's place in the observer's sky at any instant, as continuous quantities whose signs
// decide what a prediction step decides: up or down, visible or not. Their roots are the instants
// at which a pass begins, ends or becomes visible.
namespace lumok {

struct TrackPoint {
    JulianDate time = 0.0;
    bool propagated = false;
    double elevation = 0.0;  // rad, without refraction
    double azimuth = 0.0;    // rad
    // rad, positive while the satellite is sunlit against a dark sky: the smaller of the earth
    // shadow's depth negated and the sun's depth below the dark-sky elevation. Passes only.
    double visibility = 0.0;
    // days: none of the quantities above can change sign sooner (with a margin), though never less
    // than the search's own step during a pass.
    double safeStep = 0.0;
};

// The satellite the track follows, run on from point to point.
struct PassTrack {
    std::optional<Propagator> satellite;  // none for an index outside the catalogue's table
    Observer* site = nullptr;
    PredictionMode mode = PredictionMode::passes;
};

PassTrack TrackOf(const SatelliteCatalogue& catalogue, std::int32_t index, Observer& site, ModelFamily family,
                  PredictionMode mode);

// Whether a point gets its visibility and safe step (passes only) or only its place in the sky.
enum class TrackQuantities : std::uint8_t { all, placeOnly };

// The point at jd; not propagated when the satellite has no orbit there (or no element set).
TrackPoint TrackAt(PassTrack& track, JulianDate jd, TrackQuantities quantities = TrackQuantities::all);

// rad per day, from the points a second apart about jd.
double ElevationRate(PassTrack& track, JulianDate jd);

}  // namespace lumok
