#include "app/shell/tracking_cycle.h"

#include "app/devices/gps_observer.h"
#include "app/devices/radio_tracking.h"
#include "app/devices/satellite_frequencies.h"
#include "app/session/position_average.h"
#include "app/session/settings.h"
#include "app/session/simulation_clock.h"
#include "app/session/tracking_state.h"
#include "app/views/view_transformation.h"
#include "gps/gps_reading.h"

namespace lumok {

void OnTimerTick(Session& session, ViewSet& views, const WindowActions& window) {
    const GpsReading reading = CopyGpsReading(session.gps.reading);
    UpdateObserverFromGps(reading, session.observer);
    AccumulatePositionAverage(reading, session.positionAverage);
    AdvanceClock(session.tracking);
    TakeObserverFromGpsFix(reading, session.gps, session.observer);
    // Before the radio, which tunes to them.
    FollowCurrentSatelliteFrequencies(session);
    // Before the view's work: the earth-centred scene keeps the models' state for its repaint.
    FollowCurrentSatelliteWithRadio(session);
    if (session.tracking.view == ViewKind::StartUpView) {
        if (window.leaveFullScreen) {
            window.leaveFullScreen();
        }
        session.tracking.view = ViewKind::ReportView;
        if (window.invalidate) {
            window.invalidate(true);
        }
        return;
    }
    views.Of(session.tracking.view)->Tick(session, reading);
    if (window.invalidate) {
        window.invalidate(false);
    }
}

void PaintCurrentView(Session& session, ViewSet& views) {
    UpdateObserverFromGps(CopyGpsReading(session.gps.reading), session.observer);
    if (View* view = views.Of(session.tracking.view)) {
        view->Draw(session);
    }
}

void ResetViewStateAfterLoad(TrackingState& tracking) { ++tracking.pickResets; }

}  // namespace lumok
