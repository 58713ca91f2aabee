#pragma once

#include "app/session/session.h"
#include "app/session/window_actions.h"
#include "app/views/view_set.h"
#include "platform/window/drawing_types.h"

namespace lumok {

// Every view draws into a back buffer of this size, whatever the screen.
inline constexpr platform::Size kBackBufferSize{480, 640};

// The tracking cycle's timer.
inline constexpr int kTrackingTimerId = 1500;
inline constexpr int kTrackingTimerMs = 1000;

// The program: a second start only brings the running window to the front; otherwise the window
// runs until it is destroyed. The exit code is the quit message's, 0 when the window could not be
// made.
int RunLumok(int& argc, char** argv);

// The window's creation sequence (the stored state loaded, the back buffer and the menu bar
// made), then the window shown, the tracking timer started and the fonts and skins loaded. False when the
// window could not be made; "SHCreateMenuBar Failed" has then been shown. The window's events go to the
// views, which must outlive the window.
bool CreateMainWindow(Session& session, ViewSet& views);

// The report's standard screen with the menu bar, and the views' full screen without it.
void EnterFullScreen();
void LeaveFullScreen();

// Opens "/Help.htm" beside the program with the desktop's viewer; when none starts, a message names the file.
void ShowHelp();

// The ways out by "ok" (and Ctrl+Q) and "Exit": the selection kept, then "Last_Open" and "Sat_Display"
// stored, which are not while no element file has been opened.
void CloseSavingLastFile(Session& session);

// A repaint of the whole window; the views draw every pixel, so erasing changes nothing.
void InvalidateWindow(bool erase);

// What the tracking cycle and the element file commands may ask of the window.
WindowActions MainWindowActions();

}  // namespace lumok
