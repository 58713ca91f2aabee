#pragma once

#include "platform/window/drawing_types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumok::platform {

enum class Key { up, down, left, right, enter, escape };

// The part of the drawing area that one picture of the back buffer fills: the whole of it, or one of two
// panes side by side while the window is wide enough for two.
enum class Pane { whole, left, right };

// What the window tells the application. Any of them may be left empty.
struct WindowEvents {
    std::function<void(int timerId)> timer{};
    // Draw the pane's picture into the back buffer; the window then shows it there. A split window asks
    // for the left pane's picture, then the right one's.
    std::function<void(Pane pane)> paint{};
    // A menu item, a menu-bar button or an accelerator.
    std::function<void(int command)> command{};
    std::function<void(Key key)> keyDown{};
    std::function<void(Key key)> keyUp{};
    // Mouse (left button) or touch, in back-buffer pixels of the pane it went down in: a drag that crosses
    // into the other pane stays with the first one, its positions beyond that pane's edge.
    std::function<void(Pane pane, Point point)> stylusDown{};
    std::function<void(Pane pane, Point point)> stylusMove{};
    std::function<void(Pane pane, Point point)> stylusUp{};
    // The window stopped being the active one.
    std::function<void()> deactivate{};
    // The desktop asks the window to close; without a handler it is destroyed.
    std::function<void()> closeRequest{};
    // The window has gone (DestroyMainWindow).
    std::function<void()> destroy{};
};

struct MenuItem {
    std::string text{};
    int command = 0;
    bool enabled = true;
};

// One place on the menu bar: a drop-down menu of items while image is negative (its command only names it),
// otherwise a button showing that image of the tool-bar strip and sending the command.
struct MenuBarEntry {
    std::string text{};
    int image = -1;
    int command = 0;
    bool enabled = true;
    std::vector<MenuItem> items{};
};

// The five images of the tool-bar strip, 16 by 16 pixels each.
enum ToolBarImage : int { kWorldMapImage = 0, kSkyImage = 1, kEarthOrbitImage = 2, kClockImage = 3, kGpsImage = 4 };
inline constexpr int kToolBarImageCount = 5;

// Control and a letter sends a command.
struct Accelerator {
    char controlLetter = 0;
    int command = 0;
};

// The standard window's place on the desktop, its frame left out, and whether it is maximised (the
// geometry is then the one it returns to).
struct WindowPlacement {
    Rect geometry{};
    bool maximised = false;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// Whether a window wide enough for two pictures side by side at the scale that fits one (twice its width)
// is divided into a left and a right pane, each showing a picture of its own.
enum class PaneLayout { single, twoWhenWide };

struct MainWindowDescription {
    Size drawingArea{480, 640};
    PaneLayout panes = PaneLayout::single;
    // Where the standard window first appears; nothing, or a place on no screen, takes the default.
    std::optional<WindowPlacement> placement{};
    std::vector<MenuBarEntry> menuBar{};
    std::vector<Accelerator> accelerators{};
};

// The single main window, titled with the application's name, not yet shown: a drawing area of the
// description's size (smaller when the screen is) with the menu bar below it. The window may be resized:
// the back buffer's picture is then drawn larger at the screen's resolution, centred, with white bands
// beside it, and stylus positions are given in back-buffer pixels still. A window smaller than the picture
// shows its top-left part. Divided into two panes (PaneLayout), it draws the two pictures side by side at
// one scale, centred together. False when the window exists
// already or an entry names an image outside the strip.
bool CreateMainWindow(const WindowEvents& events, const MainWindowDescription& description);

// Shows the window, in the standard mode unless SetScreenMode chose the other, and paints it at once.
void ShowMainWindow();

// Removes the window with its timers and tells the application (destroy); safe inside any of the
// window's events, the destroy event included.
void DestroyMainWindow();

bool MainWindowExists();

// Standard: the menu bar below the drawing area. Full screen: no menu bar; the window takes the desktop's
// whole screen, and leaving it puts the standard window back as it was. False without a window.
enum class ScreenMode { standard, fullScreen };
bool SetScreenMode(ScreenMode mode);

// The drawing area's size in back-buffer pixels: the part of the back buffer that the window shows.
Size MainWindowClientSize();

// Whether the shown window is divided into the left and the right pane now.
bool MainWindowShowsTwoPanes();

// Nothing while the window does not exist or has not been shown.
std::optional<WindowPlacement> MainWindowPlacement();

// Asks for a repaint when the events are next processed.
void InvalidateMainWindow();

// Repaints at once.
void UpdateMainWindowNow();

// A repeating timer of the main window; starting a running one restarts it. False without a window.
bool StartTimer(int timerId, int intervalMs);
void StopTimer(int timerId);

}  // namespace lumok::platform
