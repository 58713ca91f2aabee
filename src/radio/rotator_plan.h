#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "radio/radio_commands.h"
#include "radio/rotator_kind.h"
#include "timecal/julian_date.h"

// How a rotator follows one pass without running into its stop in the middle of it: which of the rotator's ways
// of pointing at a direction of the sky it takes for the whole pass.
namespace lumok {

// The satellite's place at one instant of the pass, degrees: azimuth 0 to 360 from north through east.
struct SkySample {
    JulianDate time = 0.0;
    double azimuth = 0.0;
    double elevation = 0.0;
};

enum class PlanKind : std::uint8_t {
    direct,    // the satellite's own azimuths, within the rotator's first circle
    overlap,   // part of the pass read beyond that circle, in the overlap of a 450-degree rotator
    flip,      // azimuth + 180 and elevation 180 - el over the zenith, for the whole pass or from its culmination on
    crossing,  // the rotator turns round through its range once, where the satellite stands lowest
};

// Whether the antenna faces the satellite or reaches it over the zenith.
enum class PlanSide : std::uint8_t { facing, flipped };

// A pass read on one side before `change` and on the other from it on (the same side throughout but for a flip
// from the culmination), each azimuth on the circle nearest to the plan's own path of azimuths, which runs on
// without a jump but for a crossing's, and then held within the range.
struct RotatorPlan {
    PlanKind kind = PlanKind::direct;
    PlanSide sideBefore = PlanSide::facing;
    PlanSide sideAfter = PlanSide::facing;
    JulianDate change = 0.0;     // a crossing's instant, or a flip's from the culmination
    JulianDate first = 0.0;      // the path's first instant
    std::vector<double> path{};  // degrees, a second apart, on the side of each instant
    friend bool operator==(const RotatorPlan&, const RotatorPlan&) = default;
};

// The plan for a pass sampled in order of time (a second apart, as the rotator is sent commands): of the ways
// that the rotator's ranges allow, the one that keeps the antenna within a degree of the satellite longest,
// turning no faster than the rotator does; between equals the simplest, in the order of PlanKind, and a
// crossing where the satellite stands lowest. A plan without a path (no samples) reads each azimuth on the
// rotator's first circle.
RotatorPlan PlanPass(std::span<const SkySample> pass, const RotatorKind& kind);

// Where the plan points the rotator, within its ranges, for the satellite at these angles (degrees) at jd.
RotatorCommand PlannedPointing(const RotatorPlan& plan, const RotatorKind& kind, JulianDate jd, double azimuth,
                               double elevation);

// Each angle moved toward `to` by at most maxDegrees.
RotatorCommand TurnToward(const RotatorCommand& from, const RotatorCommand& to, double maxDegrees);

}  // namespace lumok
