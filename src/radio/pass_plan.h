#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "elements/element_set.h"
#include "elements/satellite_catalogue.h"
#include "orbit/front_end.h"
#include "radio/pointing_settings.h"
#include "radio/radio_commands.h"
#include "radio/rotator_plan.h"
#include "sky/observer.h"
#include "timecal/julian_date.h"

// The rotator's plan for the next pass of one satellite, made before the pass from the pass search's rise,
// culmination and set.
namespace lumok {

struct PassPlan {
    JulianDate prepositionFrom = 0.0;  // the rotator leaves the park position for the plan's start
    // The part of the pass above the minimum elevation, which the rotator follows.
    JulianDate rise = 0.0;
    JulianDate culmination = 0.0;
    JulianDate set = 0.0;
    RotatorPlan rotator{};
    RotatorCommand start{};  // where the rotator waits for the rise
    friend bool operator==(const PassPlan&, const PassPlan&) = default;
};

// What a plan is made for: a satellite of the loaded catalogue, its model family and the rotator.
struct PassPlanRequest {
    std::int32_t satellite = 0;  // catalogue index
    ModelFamily family = ModelFamily::sgp4;
    PointingSettings pointing{};
    friend bool operator==(const PassPlanRequest&, const PassPlanRequest&) = default;
};

// The plan for the pass under way at `from` or else the next one within a day that climbs to the minimum
// elevation; a geostationary satellite, which the pass search leaves out, is planned for the hour from `from`
// while it stands high enough. Nothing when there is no such pass (or no such satellite).
std::optional<PassPlan> PlanNextPass(const SatelliteCatalogue& catalogue, const PassPlanRequest& request,
                                     JulianDate from, Observer& site);

// The plan as the report and the dialog name it: "direct", "overlap", "flip", or "crosses the stop at HH:MM:SS"
// with the crossing's time shifted by localOffset (days).
std::string PlanText(const PassPlan& plan, double localOffset);

// The plan with the times of the followed part of the pass, shifted as above: "overlap, 12:00:05 to 12:10:41".
std::string PlanWithTimesText(const PassPlan& plan, double localOffset);

// A plan made once and used while it lasts: made afresh for another request or element set, after the pass
// has set, or when the clock went back before the instant it was made at; when no pass was found, searched for
// again ten minutes later.
class PassPlanner {
public:
    const std::optional<PassPlan>& PlanAt(const SatelliteCatalogue& catalogue, const PassPlanRequest& request,
                                          JulianDate jd, Observer& site);
    const std::optional<PassPlan>& Plan() const { return plan_; }
    void Forget();

private:
    std::optional<PassPlanRequest> request_{};
    ElementSet entry_{};
    std::optional<PassPlan> plan_{};
    JulianDate madeAt_ = 0.0;
    JulianDate searchAgainAt_ = 0.0;
};

}  // namespace lumok
