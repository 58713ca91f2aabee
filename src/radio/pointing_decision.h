#pragma once

#include <optional>

#include "radio/pass_plan.h"
#include "radio/pointing_settings.h"
#include "radio/radio_commands.h"
#include "timecal/julian_date.h"

namespace lumok {

// The park position brought within the rotator's ranges: an azimuth outside its range read on another circle
// (into the first circle from its lowest azimuth), the elevation held between the horizon and the highest one.
RotatorCommand ParkPosition(const PointingSettings& settings);

// Where the rotator should point at jd for a satellite at these look angles (degrees): parked while no plan is in
// use (none at all, before the plan's pre-positioning, after its set), at the plan's start point until the rise,
// then as the plan reads the satellite's angles. Nothing during the pass for angles that are not finite (no
// orbit).
std::optional<RotatorCommand> PointingFor(const std::optional<PassPlan>& plan, JulianDate jd, double azimuth,
                                          double elevation, const PointingSettings& settings);

// Whether the plan is in use at jd: from its pre-positioning to its set.
bool PlanInUse(const std::optional<PassPlan>& plan, JulianDate jd);

// The commands a rotator is sent, one after another (a second apart): each turns either angle by no more than the
// rotator turns in a second, and is sent only while the rotator is wanted at least a step away in either angle
// (and not just where it was sent). The first goes straight to where it is wanted: where the rotator stands is
// not known.
class RotatorFollower {
public:
    std::optional<RotatorCommand> Next(const RotatorCommand& wanted, const PointingSettings& settings);
    const std::optional<RotatorCommand>& Sent() const { return sent_; }
    void Reset() { sent_.reset(); }

private:
    std::optional<RotatorCommand> sent_{};
};

}  // namespace lumok
