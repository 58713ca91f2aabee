#pragma once

// Drives the window layer without a person or a display, for tests and screenshots.

#include "platform/message_box.h"
#include "platform/window/drawing_types.h"
#include "platform/window/main_window.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumok::platform {

// StartApplication on Qt's off-screen platform with one screen of the given size, with the dialogs
// answered automatically (SetDialogAutoAnswer), so that no test waits for a person.
bool StartHeadlessApplication(Size screen = {1280, 1024});

void ProcessEvents();

// Processes events until done() holds or the time runs out; whether it held.
bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs);

// Key and stylus input as the desktop would deliver it to the main window.
void SendKeyDown(Key key);
void SendKeyUp(Key key);
void SendControlKey(char letter);
enum class StylusPhase { down, move, up };
void SendMouse(StylusPhase phase, Point point);
void SendTouch(StylusPhase phase, Point point);

void SendDeactivation();

// As the desktop's close button does.
void SendCloseRequest();

// Delivers the timer's tick now; false when that timer is not running.
bool FireTimer(int timerId);

// Chooses the menu item or presses the button with that command; false when it is absent or disabled.
bool TriggerMenuCommand(int command);

// The menu bar's places from left to right: a drop-down menu's text or "image N" for a button.
std::vector<std::string> MenuBarLabels();

// Nothing when the command is on no menu or button.
std::optional<bool> MenuCommandEnabled(int command);

std::string MainWindowTitle();
bool IsMainWindowVisible();
bool IsMenuBarVisible();
bool IsMainWindowFullScreen();

// The window's drawing area as the screen would show it (this repaints it).
std::optional<Rgb> ReadWindowPixel(Point point);

// The whole window with its menu bar as a PNG file.
bool SaveMainWindowImage(std::string_view path);

// How often a later start (or anything else) has brought the main window to the front.
int BringToFrontCount();

// Nothing until PostQuit.
std::optional<int> PostedQuitCode();

// While on, every message box and file-open dialog is really built and shown, answered at once
// (OK; the file-open dialogs with the path set by AnswerFileDialogsWith) and recorded.
void SetDialogAutoAnswer(bool on);

struct AnsweredMessageBox {
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::none;
};
std::vector<AnsweredMessageBox> TakeAnsweredMessageBoxes();

// The file that auto-answered file-open dialogs choose; nothing cancels them.
void AnswerFileDialogsWith(std::optional<std::string> path);

struct AnsweredFileDialog {
    std::string title;
    std::vector<std::string> nameFilters;
    std::string defaultSuffix;
};
std::vector<AnsweredFileDialog> TakeAnsweredFileDialogs();

}  // namespace lumok::platform
