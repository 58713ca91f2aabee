#include "app/session/current_satellite.h"

#include <algorithm>
#include <cstddef>

#include "app/session/tracking_state.h"
#include "elements/satellite_catalogue.h"
#include "elements/working_set.h"

namespace lumok {
namespace {

std::int32_t WithinCatalogue(const SatelliteCatalogue& catalogue, std::int32_t index) {
    const std::int32_t last = catalogue.count - 1;
    return last < 0 ? 0 : std::clamp(index, 0, last);
}

}  // namespace

void MakeSatelliteCurrent(Session& session, std::int32_t index) {
    session.tracking.currentSatellite = WithinCatalogue(session.catalogue, index);
    CopyToWorkingSet(session.catalogue, session.tracking.currentSatellite, session.trackingWorkingSet);
    session.frequencies.catalogueNumber.reset();
}

void StepCurrentSatellite(Session& session, SatelliteStep step) {
    TrackingState& tracking = session.tracking;
    const SatelliteCatalogue& catalogue = session.catalogue;
    const std::int32_t current = WithinCatalogue(catalogue, tracking.currentSatellite);
    const std::int32_t count = catalogue.count;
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
        tracking.currentSatellite = found;
        ++tracking.pickResets;
    }
    MakeSatelliteCurrent(session, tracking.currentSatellite);
}

void KeepCurrentSatelliteInCatalogue(Session& session) {
    session.tracking.currentSatellite = WithinCatalogue(session.catalogue, session.tracking.currentSatellite);
}

void KeepCurrentSatelliteSelected(Session& session) {
    KeepCurrentSatelliteInCatalogue(session);
    const SatelliteCatalogue& catalogue = session.catalogue;
    if (IsSatelliteSelected(catalogue, session.tracking.currentSatellite)) {
        return;
    }
    for (std::int32_t i = 0; i < catalogue.count; ++i) {
        if (IsSatelliteSelected(catalogue, i)) {
            session.tracking.currentSatellite = i;
            return;
        }
    }
}

}  // namespace lumok
