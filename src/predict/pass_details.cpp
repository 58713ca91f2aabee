#include "predict/pass_details.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "elements/element_set.h"
#include "elements/satellite_catalogue.h"
#include "predict/pass_track.h"
#include "predict/root_finding.h"
#include "sky/illumination.h"
#include "sky/iridium_flare.h"

namespace lumok {
namespace {

constexpr double kSecond = 1.0 / 86400.0;               // days
constexpr double kInstantTolerance = 1.0e-3 * kSecond;  // rise, culmination, set, visibility
constexpr double kMagnitudeTolerance = 0.5 * kSecond;   // the brightness changes slowly

enum class Direction : int { backward = -1, forward = 1 };

bool Reached(JulianDate t, JulianDate limit, Direction direction) {
    return direction == Direction::forward ? t >= limit : t <= limit;
}

double Elevation(PassTrack& track, JulianDate jd) { return TrackAt(track, jd, TrackQuantities::placeOnly).elevation; }

// Steps from a point above the horizon toward the limit and appends each point, ending with the
// horizon crossing found between the last two steps, or with the limit's point when the satellite
// is still up there (cut then true). False when the satellite cannot be followed.
bool WalkToHorizon(PassTrack& track, const TrackPoint& from, JulianDate limit, Direction direction,
                   std::vector<TrackPoint>& points, bool& cut) {
    const double sign = static_cast<double>(static_cast<int>(direction));
    TrackPoint last = from;
    cut = true;
    while (!Reached(last.time, limit, direction)) {
        JulianDate t = last.time + sign * last.safeStep;
        const bool atLimit = Reached(t, limit, direction);
        if (atLimit) {
            t = limit;
        }
        const TrackPoint next = TrackAt(track, t);
        if (!next.propagated) {
            return false;
        }
        if (!(next.elevation > 0.0)) {
            const JulianDate crossing = FindRoot([&track](double jd) { return Elevation(track, jd); }, last.time,
                                                 next.time, last.elevation, next.elevation, kInstantTolerance);
            const TrackPoint edge = TrackAt(track, crossing);
            if (!edge.propagated) {
                return false;
            }
            points.push_back(edge);
            cut = false;
            return true;
        }
        points.push_back(next);
        last = next;
    }
    return true;
}

SkyEvent EventOf(const TrackPoint& point) { return {point.time, point.azimuth, point.elevation}; }

// The highest point, bracketed by the steps on either side of the highest step: the root of the
// elevation's rate where it turns from rising to falling, else (the top at an end of a cut pass)
// the golden-section search of the bracket.
SkyEvent Culmination(PassTrack& track, const std::vector<TrackPoint>& points) {
    const auto highest = std::max_element(points.begin(), points.end(), [](const TrackPoint& a, const TrackPoint& b) {
        return a.elevation < b.elevation;
    });
    const TrackPoint& before = highest == points.begin() ? *highest : *(highest - 1);
    const TrackPoint& after = highest + 1 == points.end() ? *highest : *(highest + 1);
    const double rateBefore = ElevationRate(track, before.time);
    const double rateAfter = ElevationRate(track, after.time);
    JulianDate top = 0.0;
    if (rateBefore > 0.0 && rateAfter < 0.0) {
        top = FindRoot([&track](double jd) { return ElevationRate(track, jd); }, before.time, after.time, rateBefore,
                       rateAfter, kInstantTolerance);
    } else {
        top = FindMinimum([&track](double jd) { return -Elevation(track, jd); }, before.time, after.time,
                          kInstantTolerance);
    }
    const TrackPoint found = TrackAt(track, top, TrackQuantities::placeOnly);
    return found.propagated && found.elevation >= highest->elevation ? EventOf(found) : EventOf(*highest);
}

// A fresh start's magnitude, and the track goes on from that start.
double Magnitude(PassTrack& track, JulianDate jd) {
    if (!track.satellite) {
        return kNoMagnitude;
    }
    Propagator& satellite = *track.satellite;
    satellite.Restart();
    SatelliteVisibilityState state;
    return SatelliteVisibility(jd, satellite.ContinueTo(jd), satellite.WorkingSet().catnr, *track.site, state);
}

// The smallest magnitude within [from, to], bracketed by the steps within it.
double BrightestMagnitude(PassTrack& track, const std::vector<TrackPoint>& points, JulianDate from, JulianDate to) {
    std::vector<JulianDate> times{from};
    for (const TrackPoint& point : points) {
        if (point.time > from && point.time < to) {
            times.push_back(point.time);
        }
    }
    times.push_back(to);
    std::vector<double> magnitudes;
    for (const JulianDate t : times) {
        magnitudes.push_back(Magnitude(track, t));
    }
    const std::size_t best =
        static_cast<std::size_t>(std::min_element(magnitudes.begin(), magnitudes.end()) - magnitudes.begin());
    if (!(magnitudes[best] < kNoMagnitude)) {
        return kNoMagnitude;
    }
    const JulianDate low = times[best == 0 ? 0 : best - 1];
    const JulianDate high = times[best + 1 == times.size() ? best : best + 1];
    const JulianDate brightest =
        FindMinimum([&track](double jd) { return Magnitude(track, jd); }, low, high, kMagnitudeTolerance);
    return std::min(magnitudes[best], Magnitude(track, brightest));
}

// The longest stretch of the pass in which the satellite is sunlit against a dark sky, its ends
// the roots of the visibility between the steps where it changes sign.
VisibleWindow VisiblePart(PassTrack& track, const std::vector<TrackPoint>& points) {
    VisibleWindow window;
    bool visible = points.front().visibility > 0.0;
    JulianDate from = points.front().time;
    const auto close = [&window, &from](JulianDate to) {
        if (!window.found || to - from > window.to - window.from) {
            window = {true, from, to, kNoMagnitude};
        }
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        const bool now = points[i].visibility > 0.0;
        if (now == visible) {
            continue;
        }
        const JulianDate change =
            FindRoot([&track](double jd) { return TrackAt(track, jd).visibility; }, points[i - 1].time, points[i].time,
                     points[i - 1].visibility, points[i].visibility, kInstantTolerance);
        if (visible) {
            close(change);
        } else {
            from = change;
        }
        visible = now;
    }
    if (visible) {
        close(points.back().time);
    }
    if (window.found) {
        window.brightestMagnitude = BrightestMagnitude(track, points, window.from, window.to);
    }
    return window;
}

PassDetails DescribeFlare(const SatelliteCatalogue& catalogue, const PredictionResult& result,
                          const PassDetailsRequest& request, Observer& site) {
    PassDetails details;
    details.result = result;
    const ElementSet* entry = CatalogueEntry(catalogue, result.satellite);
    if (entry == nullptr) {
        return details;
    }
    Propagator satellite(*entry, request.family);
    StepOutputs out;
    if (PredictionStep(result.time, satellite, site, PredictionMode::flares, out) != StepStatus::Invisible) {
        details.kind = DetailsKind::flare;
        details.antenna = out.antenna;
        PassTrack track = TrackOf(catalogue, result.satellite, site, request.family, PredictionMode::flares);
        details.culmination = EventOf(TrackAt(track, result.time, TrackQuantities::placeOnly));
    }
    return details;
}

}  // namespace

std::string_view AntennaName(int antenna) {
    if (antenna < 1 || antenna > static_cast<int>(kMainMissionAntennas.size())) {
        return {};
    }
    return kMainMissionAntennas[static_cast<std::size_t>(antenna - 1)].name;
}

PassDetails DescribeResult(const SatelliteCatalogue& catalogue, const PredictionResult& result,
                           const PassDetailsRequest& request, Observer& site) {
    if (request.mode == PredictionMode::flares) {
        return DescribeFlare(catalogue, result, request, site);
    }
    PassDetails details;
    details.result = result;
    PassTrack track = TrackOf(catalogue, result.satellite, site, request.family, request.mode);
    const TrackPoint found = TrackAt(track, result.time);
    if (!found.propagated || !(found.elevation > 0.0)) {
        return details;
    }
    std::vector<TrackPoint> earlier;
    std::vector<TrackPoint> later;
    const JulianDate end = std::max(request.span.end, result.time);
    if (!WalkToHorizon(track, found, request.span.start, Direction::backward, earlier, details.upAtSpanStart) ||
        !WalkToHorizon(track, found, end, Direction::forward, later, details.upAtSpanEnd)) {
        return details;
    }
    std::vector<TrackPoint> points(earlier.rbegin(), earlier.rend());
    points.push_back(found);
    points.insert(points.end(), later.begin(), later.end());

    details.kind = DetailsKind::pass;
    details.rise = EventOf(points.front());
    details.set = EventOf(points.back());
    details.culmination = Culmination(track, points);
    details.visible = VisiblePart(track, points);
    return details;
}

PredictionResult WholePassResult(const PassDetails& details) {
    PredictionResult shown = details.result;
    if (details.kind == DetailsKind::pass && details.visible.found) {
        shown.status = StepStatus::Visible;
        shown.magnitude = details.visible.brightestMagnitude;
    }
    return shown;
}

}  // namespace lumok
