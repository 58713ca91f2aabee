#pragma once

#include "app/session/session.h"
#include "app/views/view_set.h"
#include "platform/window/main_window.h"

namespace lumok {

// The main window's commands: menu items, menu-bar buttons and the accelerator.
enum Command : int {
    kOkCommand = 1,  // the title bar's "ok", Ctrl+Q
    kFileMenuCommand = 40005,
    kEditMenuCommand = 40007,
    kExitCommand = 40010,
    kSettingsCommand = 40013,
    kLocationCommand = 40021,
    kSatSelectCommand = 40022,
    kMapViewCommand = 40026,
    kSkyViewCommand = 40027,
    kOpenCommand = 40028,
    kHelpMenuCommand = 40029,
    kAboutCommand = 40032,
    kTleInfoCommand = 40033,
    kPredictCommand = 40034,
    kEarthViewCommand = 40035,
    kHelpCommand = 40036,
    kClockCommand = 40050,
    kGetLastCommand = 40052,
    kGpsSettingsCommand = 40053,
    kGpsViewCommand = 40054,
    kRadioCommand = 40055,
};

// The menu bar from left to right ("File", "Edit", the five view and clock buttons, "Help") and
// the accelerator, every item and button enabled.
platform::MainWindowDescription MainWindowLayout();

// The command's action, after which the view it leaves shown is entered (a view's command thus shows
// its view afresh); one that only names a menu, or no command at all, is left alone. A view's command acts
// on the focused pane: a view the other pane of a split window shows moves over as it is, not entered.
void ExecuteCommand(Session& session, ViewSet& views, int command);

}  // namespace lumok
