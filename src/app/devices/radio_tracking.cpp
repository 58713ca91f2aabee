#include "app/devices/radio_tracking.h"

#include <algorithm>
#include <cmath>

#include "app/session/frequency_lookup.h"
#include "app/session/settings.h"
#include "app/session/tracking_state.h"
#include "elements/element_set.h"
#include "elements/satellite_catalogue.h"
#include "orbit/angles.h"
#include "orbit/not_a_number.h"
#include "orbit/propagator.h"
#include "predict/radio_sky.h"
#include "radio/hamlib_address.h"
#include "radio/pass_plan.h"
#include "radio/pointing_decision.h"
#include "radio/rotator_kind.h"

namespace lumok {

namespace {

constexpr RotatorKind kDefaultRotatorKind{};

// No speed counts as the default.
RotatorKind RotatorKindOf(const Settings& userSettings) {
    const bool speed = std::isfinite(userSettings.rotSpeed) && userSettings.rotSpeed > 0.0;
    return {.azimuth = userSettings.rotatorAzimuthRange,
            .elevation = userSettings.rotatorElevationRange,
            .degreesPerSecond = speed ? userSettings.rotSpeed : kDefaultRotatorKind.degreesPerSecond};
}

std::optional<HamlibAddress> AddressOf(bool enabled, const AddressSetting& host, std::int32_t port) {
    const std::optional<std::uint16_t> number = HamlibPort(port);
    if (!enabled || !number || !IsHamlibHost(AddressText(host))) {
        return std::nullopt;
    }
    return HamlibAddress{std::string(AddressText(host)), *number};
}

}  // namespace

RadioControlSettings RadioControlSettingsOf(const Settings& userSettings) {
    return {
        .rig = AddressOf(userSettings.rigEnabled, userSettings.rigHost, userSettings.rigPort),
        .split = userSettings.splitUplink,
        .rigStepHz = userSettings.rigStep,
        .rotator = AddressOf(userSettings.rotatorEnabled, userSettings.rotHost, userSettings.rotPort),
        .pointing = {.stepDegrees = userSettings.rotStep,
                     .minimumElevation = userSettings.rotMinElevation,
                     .parkAzimuth = userSettings.parkAzimuth,
                     .parkElevation = userSettings.parkElevation,
                     .rotator = RotatorKindOf(userSettings),
                     .prepositionSeconds = static_cast<double>(std::max(userSettings.rotPreposition, 0))},
    };
}

void ApplyRadioSettings(Session& session) { session.radio.Apply(RadioControlSettingsOf(session.settings)); }

void FollowCurrentSatelliteWithRadio(Session& session) {
    const RadioControlSettings& control = session.radio.Settings();
    const TrackingState& tracking = session.tracking;
    if (tracking.timeMode != TimeMode::RealTime || (!control.rig && !control.rotator)) {
        return;
    }
    const ModelFamily family = session.settings.modelFamily;
    const ElementSet* entry = CatalogueEntry(session.catalogue, tracking.currentSatellite);
    // The empty entry (nothing loaded) is no satellite to follow.
    if (entry == nullptr || entry->catnr == 0) {
        return;
    }
    const JulianDate now = tracking.currentTime;
    // Without frequencies the Doppler shift is no frequency, and the radio is left tuned where it is.
    const std::optional<RadioFrequencies> frequencies = FrequenciesInUse(session.frequencies, session.settings);
    const RadioSky sky =
        ComputeRadioSky(now, Propagator(*entry, family), session.observer, frequencies ? frequencies->downlink : kNaN,
                        frequencies ? frequencies->uplink : kNaN);
    if (!control.rotator) {
        session.rotatorPlanner.Forget();
    }
    const std::optional<PassPlan> none;
    const PassPlanRequest request{tracking.currentSatellite, family, control.pointing};
    const std::optional<PassPlan>& plan =
        control.rotator ? session.rotatorPlanner.PlanAt(session.catalogue, request, now, session.observer) : none;
    session.radio.Follow({.time = now,
                          .azimuth = sky.look.azimuth / kDegreesToRadians,
                          .elevation = sky.look.elevation / kDegreesToRadians,
                          .downlinkMHz = sky.doppler.downlink,
                          .uplinkMHz = sky.doppler.uplink},
                         plan);
}

std::string RadioPlanText(const Session& session) {
    const std::optional<PassPlan>& plan = session.rotatorPlanner.Plan();
    if (!session.radio.Settings().rotator || !plan) {
        return "none";
    }
    return PlanWithTimesText(*plan, session.tracking.localOffset);
}

}  // namespace lumok
