/*
 * Resets a session's tracking by assigning default-built objects over both members.
 */
#include "app/session/tracking_state.h"

#include "app/session/session.h"

namespace lumok {

void ResetTrackingState(Session& session) {
    session.tracking = TrackingState{};
    session.trackingWorkingSet = ElementSet{};
}

}  // namespace lumok
