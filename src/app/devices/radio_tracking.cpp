#include "app/devices/radio_tracking.h"

#include <algorithm>
#include <cmath>

#include "app/session/observer_in_use.h"
#include "app/session/session.h"
#include "app/session/settings.h"
#include "app/session/tracking_state.h"
#include "elements/element_set.h"
#include "elements/satellite_catalogue.h"
#include "orbit/angles.h"
#include "orbit/propagator.h"
#include "predict/radio_sky.h"
#include "radio/hamlib_address.h"
#include "radio/pass_plan.h"
#include "radio/pointing_decision.h"
#include "radio/rotator_kind.h"

namespace lumok {

namespace {

constexpr RotatorKind kDefaultRotatorKind{};

PassPlanner& planner = rotatorPlanner;

// A stored value that is none of the kinds, or no speed, counts as the default.
RotatorKind RotatorKindOf() {
    const bool speed = std::isfinite(settings.rotSpeed) && settings.rotSpeed > 0.0;
    return {.azimuth = AzimuthRangeFromNumber(settings.rotAzRange).value_or(kDefaultRotatorKind.azimuth),
            .elevation = ElevationRangeFromNumber(settings.rotElRange).value_or(kDefaultRotatorKind.elevation),
            .degreesPerSecond = speed ? settings.rotSpeed : kDefaultRotatorKind.degreesPerSecond};
}

std::optional<HamlibAddress> AddressOf(std::int32_t on, const AddressSetting& host, std::int32_t port) {
    const std::optional<std::uint16_t> number = HamlibPort(port);
    if (on != 1 || !number || !IsHamlibHost(AddressText(host))) {
        return std::nullopt;
    }
    return HamlibAddress{std::string(AddressText(host)), *number};
}

}  // namespace

RadioControlSettings RadioControlSettingsOf() {
    return {
        .rig = AddressOf(settings.rigOn, settings.rigHost, settings.rigPort),
        .split = settings.rigSplit == 1,
        .rigStepHz = settings.rigStep,
        .rotator = AddressOf(settings.rotOn, settings.rotHost, settings.rotPort),
        .pointing = {.stepDegrees = settings.rotStep,
                     .minimumElevation = settings.rotMinElevation,
                     .parkAzimuth = settings.parkAzimuth,
                     .parkElevation = settings.parkElevation,
                     .rotator = RotatorKindOf(),
                     .prepositionSeconds = static_cast<double>(std::max(settings.rotPreposition, 0))},
    };
}

void ApplyRadioSettings() { radioControl.Apply(RadioControlSettingsOf()); }

void FollowCurrentSatelliteWithRadio() {
    const RadioControlSettings& control = radioControl.Settings();
    if (trackingState.timeMode != TimeMode::RealTime || (!control.rig && !control.rotator)) {
        return;
    }
    const ModelFamily family = settings.s4s8 == 1 ? ModelFamily::sgp8 : ModelFamily::sgp4;
    const ElementSet* entry = CatalogueEntry(catalogue, trackingState.currentSatellite);
    // The empty entry (nothing loaded) is no satellite to follow.
    if (entry == nullptr || entry->catnr == 0) {
        return;
    }
    const JulianDate now = trackingState.currentTime;
    const RadioSky sky = ComputeRadioSky(now, Propagator(*entry, family), observer, settings.downlink, settings.uplink);
    if (!control.rotator) {
        planner.Forget();
    }
    const std::optional<PassPlan> none;
    const std::optional<PassPlan>& plan =
        control.rotator
            ? planner.PlanAt(catalogue, {trackingState.currentSatellite, family, control.pointing}, now, observer)
            : none;
    radioControl.Follow({.time = now,
                         .azimuth = sky.look.azimuth / kDegreesToRadians,
                         .elevation = sky.look.elevation / kDegreesToRadians,
                         .downlinkMHz = sky.doppler.downlink,
                         .uplinkMHz = sky.doppler.uplink},
                        plan);
}

std::string RadioPlanText() {
    const std::optional<PassPlan>& plan = planner.Plan();
    if (!radioControl.Settings().rotator || !plan) {
        return "none";
    }
    return PlanWithTimesText(*plan, trackingState.localOffset);
}

}  // namespace lumok
