#pragma once

// The main window's Qt parts, for the rest of the window layer.

#include <QAction>
#include <QImage>
#include <QWidget>

#include <string>
#include <vector>

namespace lumok::platform {

// nullptr without a main window.
QWidget* MainWindowWidget();
QWidget* MainWindowDrawingArea();
QWidget* MainWindowMenuBar();

// The drawing area as a screen of that device-pixel ratio shows it (this repaints it); a null image
// without a window.
QImage RenderDrawingArea(double devicePixelRatio);

// The panes' pictures side by side at one display pixel per back-buffer pixel, as the window draws them;
// a null image without a window or a back buffer.
QImage RenderPanes();

// What a later start asks for.
void BringMainWindowToFront();

// The timer's tick as if it had run out; false when that timer is not running.
bool DeliverTimerTick(int timerId);

// The item or button with the command, and the drop-down button that opens its menu (nullptr for a button).
struct MenuCommandControl {
    QAction* action = nullptr;
    QWidget* opener = nullptr;
};
MenuCommandControl FindMenuCommand(int command);

const std::vector<std::string>& MenuBarLabelList();

// Removes the window at once without telling the application (the end of the application).
void DiscardMainWindow();

}  // namespace lumok::platform
