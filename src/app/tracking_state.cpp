#include "app/tracking_state.h"

namespace lumok {

TrackingState trackingState;

}  // namespace lumok
