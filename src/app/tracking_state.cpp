#include "app/tracking_state.h"

namespace lumok {

TrackingState trackingState;
ElementSet trackingWorkingSet;

}  // namespace lumok
