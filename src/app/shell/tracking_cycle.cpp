#include "app/shell/tracking_cycle.h"

#include "app/devices/gps_observer.h"
#include "app/session/position_average.h"
#include "app/devices/radio_tracking.h"
#include "app/session/settings.h"
#include "app/session/simulation_clock.h"
#include "app/session/tracking_state.h"
#include "app/views/view_transformation.h"
#include "app/views/earth_centred_scene.h"
#include "app/views/earth_centred_view.h"
#include "app/views/gps_status_view.h"
#include "app/views/map_view.h"
#include "app/views/report_view.h"
#include "app/views/sky_view.h"
#include "gps/gps_reader.h"
#include "gps/gps_reading.h"
#include "orbit/angles.h"

namespace lumok {
namespace {

// km/h: slower than this the course is no direction of travel.
constexpr double kCompassMinimumSpeed = 1.0;

void Invalidate(const WindowActions& window, bool erase) {
    if (window.invalidate) {
        window.invalidate(erase);
    }
}

void DoViewTickWork(const GpsReading& reading, const WindowActions& window) {
    switch (trackingState.view) {
    case ViewKind::SkyView:
        // The direction of travel points up.
        if (settings.gpsCompass != 0 && gpsReaderControl.gpsTracking == 1 && reading.speed > kCompassMinimumSpeed) {
            SetCompassRotation(-reading.course * kDegreesToRadians);
        }
        Invalidate(window, false);
        return;
    case ViewKind::EarthCentredView:
        UpdateEarthCentredScene();
        Invalidate(window, false);
        return;
    case ViewKind::StartUpView:
        if (window.leaveFullScreen) {
            window.leaveFullScreen();
        }
        trackingState.view = ViewKind::ReportView;
        Invalidate(window, true);
        return;
    default:
        Invalidate(window, false);
        return;
    }
}

}  // namespace

void OnTimerTick(const WindowActions& window) {
    const GpsReading reading = CopyGpsReading();
    UpdateObserverFromGps(reading);
    AccumulatePositionAverage(reading);
    AdvanceClock();
    TakeObserverFromGpsFix(reading);
    // Before the view's work: the earth-centred scene keeps the models' state for its repaint.
    FollowCurrentSatelliteWithRadio();
    DoViewTickWork(reading, window);
}

void PaintCurrentView() {
    UpdateObserverFromGps(CopyGpsReading());
    switch (trackingState.view) {
    case ViewKind::ReportView:
        DrawSatelliteReport();
        return;
    case ViewKind::SkyView:
        DrawSkyView();
        return;
    case ViewKind::MapView:
        DrawMapView();
        return;
    case ViewKind::EarthCentredView:
        DrawEarthCentredView(trackingState.stylusHeld == 0 ? ScenePicture::full : ScenePicture::quick);
        return;
    case ViewKind::GpsStatusView:
        DrawGpsStatus();
        return;
    default:
        return;
    }
}

void ResetViewStateAfterLoad() {
    trackingState.pickDone = 0;
    ResetViewTransformation();
}

}  // namespace lumok
