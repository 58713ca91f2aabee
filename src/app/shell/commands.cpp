/*
 * Maps a command number from the menu bar, a button or the accelerator to an action on the
 * session. The menu texts come from the same table, so an item and its action stay together.
 * ExecuteCommand finds the entry and runs its action, which may change session.tracking.view; the
 * panes then follow that view and it is entered. Dialog actions share one wrapper that ends on the
 * report, while view actions go full screen.
 */
#include "app/shell/commands.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/devices/gps_clock_setting.h"
#include "app/devices/gps_tracking.h"
#include "app/devices/radio_tracking.h"
#include "app/dialogs/download_dialog.h"
#include "app/dialogs/gps_settings_dialog.h"
#include "app/dialogs/position_dialog.h"
#include "app/dialogs/prediction_dialog.h"
#include "app/dialogs/radio_dialog.h"
#include "app/dialogs/selection_dialog.h"
#include "app/dialogs/settings_dialog.h"
#include "app/dialogs/time_dialog.h"
#include "app/session/element_file_commands.h"
#include "app/session/pane_views.h"
#include "app/session/selection_file.h"
#include "app/session/session.h"
#include "app/session/tracking_state.h"
#include "app/shell/main_window.h"
#include "elements/element_info.h"
#include "gps/gps_reader.h"
#include "platform/message_box.h"
#include "platform/program_version.h"
#include "platform/window/application.h"

namespace lumok {
namespace {

// Dialogs and the About box come back to the report in the screen mode they were called in.
void ReturnToReportKeepingScreenMode(Session& session) {
    session.tracking.view = ViewKind::ReportView;
    InvalidateWindow(true);
}

void ShowFullScreenView(Session& session, ViewKind view) {
    // The focused pane is given its view explicitly here; a return to the report leaves the panes
    // to ExecuteCommand's FollowTrackedView.
    ChooseForFocusedPane(session.panes, view);
    session.tracking.view = view;
    EnterFullScreen();
    InvalidateWindow(false);
}

void Close(Session& session) { CloseSavingLastFile(session); }
void ShowMapView(Session& session) { ShowFullScreenView(session, ViewKind::MapView); }
void ShowSkyView(Session& session) { ShowFullScreenView(session, ViewKind::SkyView); }
void ShowEarthCentredView(Session& session) { ShowFullScreenView(session, ViewKind::EarthCentredView); }

// Every dialog returns to the report.
template <void (*Dialog)(Session&)>
void RunDialogCommand(Session& session) {
    // The dialog is a template argument rather than a captured value, so each instantiation is a
    // plain function that fits CommandEntry::action.
    Dialog(session);
    ReturnToReportKeepingScreenMode(session);
}

// The dialogs that ask something of a device, connected to the program's devices.
void GpsSettingsDialogOfTheDevices(Session& session) {
    // The callbacks hold the session by reference, so they must not be called after it is gone.
    // Only a gpsTracking of exactly 1 counts as tracking.
    GpsSettingsDialog(session, {.testPort = TestGpsSettingsPort,
                                .startTracking = [&session] { return StartGpsTracking(session.settings, session.gps); },
                                .stopTracking = [&session] { StopGpsTracking(session.gps); },
                                .isTracking = [&session] { return session.gps.gpsTracking == 1; }});
}

void RadioDialogOfTheDevices(Session& session) {
    RadioDialog(session, {.applySettings = [&session] { ApplyRadioSettings(session); },
                          .planText = [&session] { return RadioPlanText(session); }});
}

void TimeDialogOfTheDevices(Session& session) {
    TimeDialog(session, [&session] { return SetClockFromGps(session.gps); });
}

// Only "OK" changes the marks: they are kept at once, not only at the close.
void SelectionDialogKeepingTheSelection(Session& session) {
    // A copy, since the dialog edits the catalogue's own list. The comparison includes the order,
    // and an unchanged list writes nothing.
    const std::vector<std::int32_t> before = session.catalogue.selected;
    SelectionDialog(session);
    if (session.catalogue.selected != before) {
        KeepSelection(session);
    }
}

// A download replaces the catalogue: the selection of the file it held is kept first.
void DownloadDialogKeepingTheSelection(Session& session) {
    // This runs before the dialog opens, so the selection is kept even when nothing is downloaded
    // after all.
    KeepSelection(session);
    DownloadDialog(session);
}

void ShowGpsStatusView(Session& session) { ShowFullScreenView(session, ViewKind::GpsStatusView); }
void OpenFile(Session& session) { OpenElementFile(session, MainWindowActions()); }

void ShowAbout(Session& session) {
    const std::string text =
        std::string(platform::kApplicationName) + "\nVersion " + std::string(platform::kProgramVersion);
    platform::ShowMessageBox(text, "About " + std::string(platform::kApplicationName), platform::MessageIcon::none);
    ReturnToReportKeepingScreenMode(session);
}

// Unlike About, this leaves tracking.view alone, so the repaint brings back the view the command
// was called from.
void ShowTleInfo(Session& session) {
    ShowElementInfo(session.catalogue, session.tracking.currentSatellite);
    InvalidateWindow(true);
}

void OpenHelp(Session&) {
    ShowHelp();
    InvalidateWindow(true);
}

// The action is a bare function pointer, which lets the table be constexpr; whatever an action
// needs has to come through the session.
struct CommandEntry {
    int command;
    std::string_view text;  // the item's text, or the button's tip
    void (*action)(Session&);
};

// Searched from the top, so each number may stand here once: a second entry with it would not be
// reached. Texts may repeat: of the two "GPS" entries, one opens the settings dialog and the other
// the status view. The "File", "Edit" and "Help" headings have no entry, which is why
// ExecuteCommand ignores their numbers.
constexpr std::array kCommands{
    CommandEntry{kOkCommand, "ok", Close},
    CommandEntry{kExitCommand, "Exit", Close},
    CommandEntry{kSettingsCommand, "Settings", RunDialogCommand<SettingsDialog>},
    CommandEntry{kLocationCommand, "Location", RunDialogCommand<PositionDialog>},
    CommandEntry{kSatSelectCommand, "Sat select", RunDialogCommand<SelectionDialogKeepingTheSelection>},
    CommandEntry{kMapViewCommand, "World map", ShowMapView},
    CommandEntry{kSkyViewCommand, "Sky", ShowSkyView},
    CommandEntry{kOpenCommand, "Open", OpenFile},
    CommandEntry{kAboutCommand, "About", ShowAbout},
    CommandEntry{kTleInfoCommand, "Tle info", ShowTleInfo},
    CommandEntry{kPredictCommand, "Predict", RunDialogCommand<PredictionDialog>},
    CommandEntry{kEarthViewCommand, "Earth and orbit", ShowEarthCentredView},
    CommandEntry{kHelpCommand, "Help", OpenHelp},
    CommandEntry{kClockCommand, "Clock", RunDialogCommand<TimeDialogOfTheDevices>},
    CommandEntry{kGetLastCommand, "Get Last", RunDialogCommand<DownloadDialogKeepingTheSelection>},
    CommandEntry{kGpsSettingsCommand, "GPS", RunDialogCommand<GpsSettingsDialogOfTheDevices>},
    CommandEntry{kGpsViewCommand, "GPS", ShowGpsStatusView},
    CommandEntry{kRadioCommand, "Radio", RunDialogCommand<RadioDialogOfTheDevices>},
};

// The pointer leads into the static table and stays valid for the whole run; it is null for a
// number without an entry.
const CommandEntry* FindCommand(int command) {
    for (const CommandEntry& entry : kCommands) {
        if (entry.command == command) {
            return &entry;
        }
    }
    return nullptr;
}

// Precondition: the command has an entry in kCommands, as the result is used unchecked. Add the
// table entry before a new menu item. The same holds for Button.
platform::MenuItem Item(int command) {
    const CommandEntry* entry = FindCommand(command);
    return {.text = std::string(entry->text), .command = command};
}

platform::MenuBarEntry Button(int command, int image) {
    const CommandEntry* entry = FindCommand(command);
    return {.text = std::string(entry->text), .image = image, .command = command};
}

}  // namespace

platform::MainWindowDescription MainWindowLayout() {
    platform::MainWindowDescription layout;
    layout.drawingArea = kBackBufferSize;
    layout.panes = platform::PaneLayout::twoWhenWide;
    // The three headings pass -1 where Button passes an image number, and carry their items in the
    // last field.
    layout.menuBar = {
        {"File", -1, kFileMenuCommand, true, {Item(kGetLastCommand), Item(kOpenCommand), Item(kExitCommand)}},
        {"Edit",
         -1,
         kEditMenuCommand,
         true,
         {Item(kSettingsCommand), Item(kLocationCommand), Item(kSatSelectCommand), Item(kTleInfoCommand),
          Item(kPredictCommand), Item(kGpsSettingsCommand), Item(kRadioCommand)}},
        Button(kMapViewCommand, platform::kWorldMapImage),
        Button(kSkyViewCommand, platform::kSkyImage),
        Button(kEarthViewCommand, platform::kEarthOrbitImage),
        Button(kClockCommand, platform::kClockImage),
        Button(kGpsViewCommand, platform::kGpsImage),
        {"Help", -1, kHelpMenuCommand, true, {Item(kAboutCommand), Item(kHelpCommand)}},
    };
    // Ctrl+Q sends the "ok" command, so it ends in CloseSavingLastFile just as "Exit" does.
    layout.accelerators = {{'Q', kOkCommand}};
    return layout;
}

void ExecuteCommand(Session& session, ViewSet& views, int command) {
    const CommandEntry* entry = FindCommand(command);
    if (!entry) {
        return;
    }
    // Both the split and the panes' views are read before the action, which may change them; the
    // check below needs the state the user saw.
    const bool split = platform::MainWindowShowsTwoPanes();
    const PaneViews before = session.panes;
    entry->action(session);
    // The panes follow before any view is entered. After Close these steps still run with the
    // window already destroyed, so the session and views must outlive it.
    FollowTrackedView(session.panes, session.tracking.view);
    // A view that was in sight in the other pane keeps its turn, zoom and pick as it takes the focus.
    if (split && ShowsInOtherPane(before, session.tracking.view)) {
        return;
    }
    // A kind without a view object gives null, and nothing is entered.
    if (View* shown = views.Of(session.tracking.view)) {
        shown->Enter(session);
    }
}

}  // namespace lumok
