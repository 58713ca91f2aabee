#include "app/session/tracking_state.h"

namespace lumok {

void ResetTrackingState() {
    trackingState = TrackingState{};
    trackingWorkingSet = ElementSet{};
}

}  // namespace lumok
