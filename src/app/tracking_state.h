#pragma once

#include <cstdint>

namespace lumok {

// What the views share from tick to tick; one instance, owned by the main window's thread.
struct TrackingState {
    std::int32_t currentSatellite = 0;  // index into the catalogue; stored as "Sat_Display"
};

extern TrackingState trackingState;

}  // namespace lumok
