#pragma once

#include "app/session/session.h"
#include "app/session/window_actions.h"
#include "app/views/view_set.h"
#include "platform/window/main_window.h"

namespace lumok {

// The thin frame round the focused pane of a split window: seen on the report's, the sky's and the map's
// colours alike.
inline constexpr platform::Rgb kFocusFrameColour{255, 160, 0};

// One beat of the main window's one-second timer, in this order: the observer from the GPS
// reading, the position average, the clock, the observer from a two- or three-dimensional fix
// while GPS tracking is on, the current satellite's frequencies, the radio and the rotator, then the
// current view's tick work (both panes' views while the window is split, the left one's first) and a repaint
// request. On the start-up view the beat ends instead by leaving it for the report (for the focused pane's
// view in a split window, so that the stored pair comes back as it was), out of full screen, the window
// erased. One consistent copy of the GPS reading serves the whole tick.
void OnTimerTick(Session& session, ViewSet& views, const WindowActions& window);

// The repaint's own part, on the window's paint message with the back buffer prepared: the
// observer from the GPS reading first, so that the picture shows where GPS puts it, then the drawing of
// the pane's view (the current one for Pane::whole), with a thin frame round the focused pane of a split
// window. StartUpView draws nothing in either pane.
void PaintPane(Session& session, ViewSet& views, platform::Pane pane);

// What every load of the catalogue resets in the views: a stylus pick in progress. The element loader's
// listener.
void ResetViewStateAfterLoad(TrackingState& tracking);

}  // namespace lumok
