#pragma once

#include "app/session/session.h"
#include "app/session/tracking_state.h"
#include "app/views/view_resources.h"
#include "gps/gps_reading.h"
#include "platform/window/main_window.h"

namespace lumok {

// One of the window's views: what it does when it is entered, on the one-second tick, on the keys and the
// stylus, and its picture. Drawing reads the session and changes nothing in it; whatever a tap or a key
// changes (the clock's mode, the current satellite, the view's turn) changes in the handlers. The up, down
// and enter keys are the window's, whatever the view.
class View {
public:
    explicit View(ViewResources& resources) : resources_(resources) {}
    virtual ~View() = default;

    // Shown from now on.
    virtual void Enter(Session&) {}
    // The tick's part, after the clock and the observer have moved.
    virtual void Tick(Session&, const GpsReading&) {}
    // The whole back buffer.
    virtual void Draw(const Session& session) = 0;

    virtual void KeyDown(Session&, platform::Key) {}
    virtual void KeyUp(Session&, platform::Key) {}
    virtual void StylusDown(Session&, StylusPoint) {}
    virtual void StylusMove(Session&, StylusPoint) {}
    virtual void StylusUp(Session&, StylusPoint) {}

    // Where a tap leaves the view for the report.
    virtual bool InExitCorner(StylusPoint) const { return false; }

protected:
    ViewResources& resources_;  // the view set's, shared by all its views
};

// The full-screen views' exit corner: the top edge's right half.
inline bool InFullScreenExitCorner(StylusPoint point) { return point.x > 230 && point.y < 10; }

// The sign of that corner, at its right end; the views keep their texts left of it.
inline constexpr platform::Rect kFullScreenExitMark{468, 0, 478, 10};

}  // namespace lumok
