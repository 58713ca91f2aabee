#include "app/session/current_satellite.h"

#include <algorithm>
#include <cstddef>

#include "app/devices/satellite_frequencies.h"
#include "app/session/session.h"
#include "app/session/tracking_state.h"
#include "elements/satellite_catalogue.h"
#include "elements/working_set.h"

namespace lumok {
namespace {

std::int32_t WithinCatalogue(std::int32_t index) {
    const std::int32_t last = std::min(catalogue.count, kMaxSatellites) - 1;
    return last < 0 ? 0 : std::clamp(index, 0, last);
}

}  // namespace

void MakeSatelliteCurrent(std::int32_t index) {
    trackingState.currentSatellite = WithinCatalogue(index);
    CopyToWorkingSet(catalogue, trackingState.currentSatellite, trackingWorkingSet);
    LoadSatelliteFrequencies(trackingWorkingSet.catnr);
}

void StepCurrentSatellite(SatelliteStep step) {
    const std::int32_t current = WithinCatalogue(trackingState.currentSatellite);
    const std::int32_t count = std::min(catalogue.count, kMaxSatellites);
    std::int32_t found = -1;
    if (step == SatelliteStep::next) {
        for (std::int32_t i = current + 1; i < count && found < 0; ++i) {
            found = IsSatelliteSelected(catalogue, i) ? i : -1;
        }
    } else {
        for (std::int32_t i = current - 1; i >= 0 && found < 0; --i) {
            found = IsSatelliteSelected(catalogue, i) ? i : -1;
        }
    }
    if (found >= 0) {
        trackingState.currentSatellite = found;
        ++trackingState.pickResets;
    }
    MakeSatelliteCurrent(trackingState.currentSatellite);
}

void KeepCurrentSatelliteInCatalogue() { trackingState.currentSatellite = WithinCatalogue(trackingState.currentSatellite); }

}  // namespace lumok
