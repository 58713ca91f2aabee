#include "app/tracking_state.h"

namespace lumok {

TrackingState trackingState;
ElementSet trackingWorkingSet;

void ResetTrackingState() {
    trackingState = TrackingState{};
    trackingWorkingSet = ElementSet{};
}

}  // namespace lumok
