/*
 * Carries out the window's regular beat and the painting of a pane, both on the shared session. A
 * tick brings observer, clock, frequencies and radio up to date, lets the visible views work and
 * then only asks for a repaint; the drawing itself happens in PaintPane. The window is reached
 * through callbacks that may be empty, so each is tested before its call.
 */
#include "app/shell/tracking_cycle.h"

#include "app/devices/gps_observer.h"
#include "app/devices/radio_tracking.h"
#include "app/devices/satellite_frequencies.h"
#include "app/session/pane_views.h"
#include "app/session/position_average.h"
#include "app/session/settings.h"
#include "app/session/simulation_clock.h"
#include "app/session/tracking_state.h"
#include "app/views/view_transformation.h"
#include "gps/gps_reading.h"
#include "platform/window/back_buffer.h"
#include "platform/window/shapes.h"

namespace lumok {
namespace {

constexpr int kFocusFrameWidth = 2;

// Over the view's own edge: the panes meet without a gap between them.
void DrawFocusFrame() {
    // Rectangles are given as left, top, right, bottom. In a 480 by 640 buffer the bottom strip is
    // {0, 638, 480, 640} and the right one {478, 0, 480, 640}.
    const platform::Size size = platform::BackBufferSize();
    const platform::Brush brush{kFocusFrameColour};
    platform::FillRectangle({0, 0, size.width, kFocusFrameWidth}, brush);
    platform::FillRectangle({0, size.height - kFocusFrameWidth, size.width, size.height}, brush);
    platform::FillRectangle({0, 0, kFocusFrameWidth, size.height}, brush);
    platform::FillRectangle({size.width - kFocusFrameWidth, 0, size.width, size.height}, brush);
}

}  // namespace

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
    // Calling an empty std::function would throw, so a missing callback counts as an undivided
    // window.
    const bool split = window.showsTwoPanes && window.showsTwoPanes();
    if (session.tracking.view == ViewKind::StartUpView) {
        if (window.leaveFullScreen) {
            window.leaveFullScreen();
        }
        session.tracking.view = split ? ViewInPane(session.panes, platform::Pane::whole) : ViewKind::ReportView;
        if (window.invalidate) {
            window.invalidate(true);
        }
        // No view ticks on this beat; their work starts with the next one.
        return;
    }
    if (split) {
        // The results of Of are used unchecked, so both panes, and tracking.view when undivided,
        // must hold a kind that has a view.
        views.Of(session.panes.left)->Tick(session, reading);
        views.Of(session.panes.right)->Tick(session, reading);
    } else {
        views.Of(session.tracking.view)->Tick(session, reading);
    }
    if (window.invalidate) {
        window.invalidate(false);
    }
}

void PaintPane(Session& session, ViewSet& views, platform::Pane pane) {
    // A paint can come between two ticks, so it takes its own copy of the reading.
    UpdateObserverFromGps(CopyGpsReading(session.gps.reading), session.observer);
    if (session.tracking.view == ViewKind::StartUpView) {
        return;
    }
    const ViewKind kind = pane == platform::Pane::whole ? session.tracking.view : ViewInPane(session.panes, pane);
    if (View* view = views.Of(kind)) {
        view->Draw(session);
    }
    // Drawn last, because the view paints every pixel and would cover the frame.
    if (pane == session.panes.focus) {
        DrawFocusFrame();
    }
}

// CreateWindowContents raises the same counter when it installs the empty entry.
void ResetViewStateAfterLoad(TrackingState& tracking) { ++tracking.pickResets; }

}  // namespace lumok
