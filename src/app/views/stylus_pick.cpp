#include "app/views/stylus_pick.h"

#include <cstddef>
#include <cstdlib>

#include "app/session/session.h"
#include "app/session/simulation_clock.h"
#include "app/session/tracking_state.h"
#include "elements/satellite_catalogue.h"

namespace lumok {
namespace {

constexpr std::int32_t kMapPickDistance = 9;
constexpr std::int32_t kSkyPickDistance = 7;

bool NearStylus(Pixel pixel, std::int32_t distance) {
    const StylusPoint& point = trackingState.stylusPoint;
    // Wide enough for any two pixels' difference.
    return std::abs(std::int64_t{pixel.x} - point.x) < distance && std::abs(std::int64_t{pixel.y} - point.y) < distance;
}

}  // namespace

bool PickFromMap(std::int32_t index, Pixel iconCentre) {
    if (!IsSatelliteSelected(index) || !NearStylus(iconCentre, kMapPickDistance)) {
        return false;
    }
    trackingState.currentSatellite = index;
    trackingState.stylusPoint = {0, 0};
    return true;
}

bool PickFromSky(std::int32_t index, Pixel plotted) {
    if (trackingState.pickDone != 0 || !IsSatelliteSelected(index) || !NearStylus(plotted, kSkyPickDistance)) {
        return false;
    }
    trackingState.currentSatellite = index;
    trackingState.pickDone = 1;
    trackingState.stylusPoint = {0, 0};
    return true;
}

bool CycleClockFromCorner() {
    const StylusPoint& point = trackingState.stylusPoint;
    if (point.x <= 1 || point.x >= 100 || point.y <= 1 || point.y >= 50) {
        return false;
    }
    CycleTimeMode(programSession.tracking.timeMode);
    trackingState.stylusPoint = {1, 1};
    return true;
}

}  // namespace lumok
