#pragma once

// Drives the window layer without a person or a display, for tests and screenshots.

#include "platform/message_box.h"
#include "platform/window/bitmap.h"
#include "platform/window/dialog.h"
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

// Whether the timers started from now on tick by themselves or only through FireTimer. A test that fires its
// ticks itself asks for the latter, so that a slow machine's real seconds add no tick between its steps.
enum class TimerTicks { onTheClock, onlyWhenFired };
void SetTimerTicks(TimerTicks ticks);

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

// The drawing area's size in the desktop's pixels ({0, 0} without a window).
Size DrawingAreaSize();

// Resizes the standard window (its frame left out) as a person dragging its edge would.
void ResizeMainWindow(Size size);

// The same, to a size whose drawing area, above the menu bar, has the given size.
void ResizeDrawingArea(Size size);

// The drawing area as a screen with that many device pixels per desktop pixel would show it (this
// repaints it); an empty bitmap without a window.
Bitmap DrawingAreaPicture(double devicePixelRatio);

// The back buffer, the 480 by 640 picture the views draw, as a PNG file: the same whatever the window's
// size or the screen's. False without a back buffer or when the file cannot be written.
bool SaveBackBufferImage(std::string_view path);

// The pictures of the window's panes as it draws them at one device pixel per back-buffer pixel, as a PNG
// file: while the window is split the two side by side (960 by 640 for the views), otherwise the one alone.
// False without a window or a back buffer, or when the file cannot be written.
bool SavePanesImage(std::string_view path);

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

// While the dialogs are answered automatically, each dialog that RunDialog shows runs the next of these
// scripts once it is shown, in the order given; a script acts on the dialog as a person would (below) and
// usually ends it with "OK" or Escape. A dialog that has no script, or is still open after its script,
// is closed with the result 0 and its title recorded.
using DialogScript = std::function<void()>;
void AnswerNextDialogWith(DialogScript script);
std::vector<std::string> TakeUnansweredDialogs();

// A person's actions on the top dialog's controls; false when it has no such control, or it is disabled.
// A click on a box toggles it, on a radio button checks it; "OK" is kOkCommand's button.
bool ClickDialogControl(int id);
// Key presses at the end of the field's text: a digits-only field keeps only the digits.
bool TypeIntoDialogControl(int id, std::string_view keys);
// Replaces the field's text as pasting over it does.
bool PasteIntoDialogControl(int id, std::string_view text);
bool ChooseListEntry(int id, int index);
bool ChoosePickerDate(int id, PickerDate date);
bool ChoosePickerTime(int id, PickerTime time);
// Highlights the row alone, or adds it to the highlighted rows (as with the control key).
enum class RowClick { alone, added };
bool ClickRow(int id, int row, RowClick click = RowClick::alone);
bool ClickRowCheckBox(int id, int row);
// A click on the list view's column header.
bool ClickColumnHeader(int id, int column);
// Whether the list view's cell is wide enough for its whole text; false for a cell it does not have.
bool IsRowTextWhole(int id, int row, int column);
enum class DialogKey { enter, escape };
void PressDialogKey(DialogKey key);

struct OpenDialogFacts {
    std::string title;
    Rect geometry;  // screen pixels, the frame left out
    bool fullScreen = false;
    bool modal = false;
    std::vector<std::string> buttons;  // the dialog's own buttons ("OK", "Cancel"), left to right
};
// Nothing while no dialog runs.
std::optional<OpenDialogFacts> TopDialogFacts();

// Every value that the program gave the progress bar of that identifier since the last call, in order, while
// the dialogs are answered automatically.
std::vector<int> TakeProgressValues(int id);

// The top dialog's list column: its header, and whether it is wide enough to show the header and each row's
// text whole.
std::string ListColumnHeader(int id, int column);
bool ListColumnShowsWhole(int id, int column);

// The main window's inner geometry on the screen, the frame left out.
Rect MainWindowGeometry();

// The top dialog as a PNG file.
bool SaveTopDialogImage(std::string_view path);

}  // namespace lumok::platform
