#include "radio/pass_plan.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "elements/satellite_catalogue.h"
#include "orbit/angles.h"
#include "predict/element_set_tests.h"
#include "predict/pass_details.h"
#include "predict/pass_track.h"
#include "predict/run_prediction.h"
#include "timecal/calendar_text.h"

namespace lumok {
namespace {

constexpr double kSecond = 1.0 / 86400.0;  // days
constexpr std::uint32_t kSearchHours = 24;
constexpr double kGeostationarySpan = 3600.0 * kSecond;
constexpr double kSearchAgainAfter = 600.0 * kSecond;
constexpr double kHorizonTolerance = 1e-3;  // degrees

PredictionStart StartOf(JulianDate jd) {
    PredictionStart start;
    CalendarFromJulianDate(jd, start.year, start.month, start.day);
    TimeOfDayFromJulianDate(jd, start.hour, start.minute, start.second);
    return start;
}

// The samples a second apart from `from` to `to` (and `to` itself) at which the satellite stands at or above the
// minimum elevation, from the first such one to the last.
std::vector<SkySample> FollowedPart(PassTrack& track, JulianDate from, JulianDate to, double minimumElevation) {
    std::vector<SkySample> samples;
    for (double second = 0.0;; ++second) {
        const JulianDate t = std::min(from + second * kSecond, to);
        const TrackPoint point = TrackAt(track, t, TrackQuantities::placeOnly);
        if (!point.propagated) {
            return {};
        }
        samples.push_back({t, point.azimuth * kRadiansToDegrees, point.elevation * kRadiansToDegrees});
        if (t >= to) {
            break;
        }
    }
    // The search's rise and set stand on the horizon only to within its root's tolerance.
    const auto high = [minimumElevation](const SkySample& s) {
        return s.elevation >= minimumElevation - kHorizonTolerance;
    };
    const auto first = std::find_if(samples.begin(), samples.end(), high);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), high);
    if (first == samples.end()) {
        return {};
    }
    return {first, last.base()};
}

// The search's culmination when it lies within the followed part, else (a pass followed from after it, or a
// geostationary satellite) the highest sample.
std::optional<PassPlan> PlanOf(const std::vector<SkySample>& samples, const PointingSettings& pointing,
                               std::optional<JulianDate> culmination) {
    if (samples.empty()) {
        return std::nullopt;
    }
    PassPlan plan;
    plan.rise = samples.front().time;
    plan.set = samples.back().time;
    plan.prepositionFrom = plan.rise - pointing.prepositionSeconds * kSecond;
    if (culmination && *culmination >= plan.rise && *culmination <= plan.set) {
        plan.culmination = *culmination;
    } else {
        plan.culmination = std::max_element(samples.begin(), samples.end(), [](const SkySample& a, const SkySample& b) {
                               return a.elevation < b.elevation;
                           })->time;
    }
    plan.rotator = PlanPass(samples, pointing.rotator);
    plan.start =
        PlannedPointing(plan.rotator, pointing.rotator, plan.rise, samples.front().azimuth, samples.front().elevation);
    return plan;
}

std::optional<PassPlan> PlanGeostationary(const SatelliteCatalogue& catalogue, const PassPlanRequest& request,
                                          JulianDate from, Observer& site) {
    PassTrack track = TrackOf(catalogue, request.satellite, site, request.family, PredictionMode::passes);
    const TrackPoint now = TrackAt(track, from, TrackQuantities::placeOnly);
    if (!now.propagated || now.elevation * kRadiansToDegrees < request.pointing.minimumElevation) {
        return std::nullopt;
    }
    return PlanOf(FollowedPart(track, from, from + kGeostationarySpan, request.pointing.minimumElevation),
                  request.pointing, std::nullopt);
}

std::string TimeOfDayText(JulianDate jd) {
    const std::string text = CalendarText(jd);
    return text.substr(text.find(' ') + 1);
}

}  // namespace

std::optional<PassPlan> PlanNextPass(const SatelliteCatalogue& catalogue, const PassPlanRequest& request,
                                     JulianDate from, Observer& site) {
    const ElementSet* entry = CatalogueEntry(catalogue, request.satellite);
    if (entry == nullptr || entry->catnr == 0) {
        return std::nullopt;
    }
    if (IsGeostationary(*entry)) {
        return PlanGeostationary(catalogue, request, from, site);
    }
    std::vector<std::int32_t> selection(static_cast<std::size_t>(request.satellite) + 1, 0);
    selection.back() = 1;
    PredictionRequest search;
    search.start = StartOf(from);
    search.hours = kSearchHours;
    search.family = request.family;
    search.selection = selection;
    const PredictionTable table = RunPrediction(catalogue, search, site, {});
    const PassDetailsRequest describe{SpanOf(search), PredictionMode::passes, request.family};
    for (const PredictionResult& result : table.results) {
        const PassDetails details = DescribeResult(catalogue, result, describe, site);
        if (details.kind != DetailsKind::pass || details.set.time <= from) {
            continue;
        }
        PassTrack track = TrackOf(catalogue, request.satellite, site, request.family, PredictionMode::passes);
        const std::optional<PassPlan> plan = PlanOf(
            FollowedPart(track, std::max(details.rise.time, from), details.set.time, request.pointing.minimumElevation),
            request.pointing, details.culmination.time);
        if (plan) {
            return plan;
        }
    }
    return std::nullopt;
}

std::string PlanText(const PassPlan& plan, double localOffset) {
    switch (plan.rotator.kind) {
        case PlanKind::direct:
            return "direct";
        case PlanKind::overlap:
            return "overlap";
        case PlanKind::flip:
            return "flip";
        case PlanKind::crossing:
            return "crosses the stop at " + TimeOfDayText(plan.rotator.change + localOffset);
    }
    return {};
}

std::string PlanWithTimesText(const PassPlan& plan, double localOffset) {
    return PlanText(plan, localOffset) + ", " + TimeOfDayText(plan.rise + localOffset) + " to " +
           TimeOfDayText(plan.set + localOffset);
}

const std::optional<PassPlan>& PassPlanner::PlanAt(const SatelliteCatalogue& catalogue, const PassPlanRequest& request,
                                                   JulianDate jd, Observer& site) {
    const ElementSet* entry = CatalogueEntry(catalogue, request.satellite);
    const bool sameSatellite = request_ == request && entry != nullptr && *entry == entry_;
    const bool stillValid = sameSatellite && jd >= madeAt_ && (plan_ ? jd <= plan_->set : jd < searchAgainAt_);
    if (stillValid) {
        return plan_;
    }
    request_ = request;
    entry_ = entry != nullptr ? *entry : ElementSet{};
    madeAt_ = jd;
    plan_ = PlanNextPass(catalogue, request, jd, site);
    searchAgainAt_ = jd + kSearchAgainAfter;
    return plan_;
}

void PassPlanner::Forget() {
    request_.reset();
    plan_.reset();
}

}  // namespace lumok
