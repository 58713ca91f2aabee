#include "app/shell/main_window.h"

#include <fmt/core.h>

#include <cstddef>
#include <optional>
#include <string>

#include "app/devices/gps_tracking.h"
#include "app/devices/radio_tracking.h"
#include "app/devices/satellite_frequencies.h"
#include "app/session/current_satellite.h"
#include "app/session/element_file_commands.h"
#include "app/session/file_name_rule.h"
#include "app/session/pane_views.h"
#include "app/session/selection_file.h"
#include "app/session/settings.h"
#include "app/session/settings_store.h"
#include "app/session/simulation_clock.h"
#include "app/session/tracking_state.h"
#include "app/shell/commands.h"
#include "app/shell/tracking_cycle.h"
#include "app/views/skin_set.h"
#include "app/views/view_set.h"
#include "app/views/view_transformation.h"
#include "elements/element_loader.h"
#include "elements/empty_entry.h"
#include "elements/satellite_catalogue.h"
#include "gps/gps_reader.h"
#include "platform/data_files.h"
#include "platform/message_box.h"
#include "platform/program_directory.h"
#include "platform/window/application.h"
#include "platform/window/back_buffer.h"
#include "platform/window/document_viewer.h"
#include "platform/window/main_window.h"
#include "platform/window/single_instance.h"
#include "sky/observer.h"
#include "timecal/local_time_offset.h"

namespace lumok {
namespace {

constexpr std::string_view kErrorCaption = "Error";
constexpr std::string_view kMenuBarFailedText = "SHCreateMenuBar Failed";
constexpr std::string_view kFullScreenFailedText = "Create full screen mode Failed";
constexpr std::string_view kStandardScreenFailedText = "Create standard screen mode Failed";
constexpr std::string_view kHelpFile = "/Help.htm";
constexpr std::string_view kHelpCaption = "Help";
constexpr std::string_view kHelpNotShownFormat = "No browser could be started to show the help. It is the file\n{}";

// The enter and escape keys and a view's exit corner leave the full-screen views for the report.
void ReturnToReportLeavingFullScreen(Session& session) {
    LeaveFullScreen();
    session.tracking.view = ViewKind::ReportView;
    InvalidateWindow(true);
}

// The settings that the creation sequence sets back to their defaults; the others keep what they
// hold, and the stored settings may override them all.
void SetDefaultSettings(Session& session) {
    session.settings.starsMag = kDefaultSettings.starsMag;
    session.settings.satPredictMag = kDefaultSettings.satPredictMag;
    session.settings.predictVisibleOnly = kDefaultSettings.predictVisibleOnly;
    session.settings.swapNorthSouth = kDefaultSettings.swapNorthSouth;
    session.settings.modelFamily = kDefaultSettings.modelFamily;
    session.settings.applyRefraction = kDefaultSettings.applyRefraction;
    session.settings.gpsPort = kDefaultSettings.gpsPort;
    session.gps.gpsTracking = 1;
    session.observer.latitude = kDefaultObserverLatitude;
    session.observer.longitude = kDefaultObserverLongitude;
    session.observer.altitude = kDefaultObserverAltitude;
    session.settings.downlink = kDefaultSettings.downlink;
    session.settings.uplink = kDefaultSettings.uplink;
}

void OnKeyDown(Session& session, View* view, platform::Key key) {
    switch (key) {
        case platform::Key::up:
            StepCurrentSatellite(session, SatelliteStep::previous);
            return;
        case platform::Key::down:
            StepCurrentSatellite(session, SatelliteStep::next);
            return;
        case platform::Key::enter:
        case platform::Key::escape:
            ReturnToReportLeavingFullScreen(session);
            return;
        case platform::Key::left:
        case platform::Key::right:
            if (view) {
                view->KeyDown(session, key);
                InvalidateWindow(false);
            }
            return;
    }
}

void OnKeyUp(Session& session, View* view, platform::Key key) {
    if (key == platform::Key::left || key == platform::Key::right) {
        if (view) {
            view->KeyUp(session, key);
        }
        InvalidateWindow(false);
    }
}

// The pane tapped takes the focus, so that the tap and the keys after it go to its view.
void FocusTappedPane(Session& session, platform::Pane pane) {
    if (pane == platform::Pane::whole || session.tracking.view == ViewKind::StartUpView) {
        return;
    }
    session.panes.focus = pane;
    session.tracking.view = ViewInPane(session.panes, pane);
}

void OnStylusDown(Session& session, ViewSet& views, platform::Pane pane, platform::Point point) {
    FocusTappedPane(session, pane);
    View* view = views.Of(session.tracking.view);
    const StylusPoint at{point.x, point.y};
    session.tracking.stylusPoint = at;
    if (!view) {
        return;
    }
    view->StylusDown(session, at);
    if (view->InExitCorner(at)) {
        ReturnToReportLeavingFullScreen(session);
    }
}

void OnStylusMove(Session& session, View* view, platform::Point point) {
    const StylusPoint at{point.x, point.y};
    session.tracking.stylusPoint = at;
    if (view) {
        view->StylusMove(session, at);
        if (session.tracking.view == ViewKind::EarthCentredView) {
            InvalidateWindow(false);
        }
    }
}

void OnStylusUp(Session& session, View* view, platform::Point point) {
    if (view) {
        view->StylusUp(session, {point.x, point.y});
    }
    InvalidateWindow(false);
}

// A split window keeps both views in sight; a single one goes back to the report.
void OnDeactivate(Session& session) {
    if (!platform::MainWindowShowsTwoPanes()) {
        session.tracking.view = ViewKind::ReportView;
    }
    LeaveFullScreen();
    platform::UpdateMainWindowNow();
    InvalidateWindow(true);
}

// The window comes back where the user left it, with the same panes' views, however it was closed.
void SaveWindowOnClose(Session& session) {
    if (const std::optional<platform::WindowPlacement> placement = platform::MainWindowPlacement()) {
        SaveWindowPlacement(session, *placement);
    }
    SavePaneViews(session);
}

// The system's close saves no settings.
void OnCloseRequest(Session& session) {
    KeepSelection(session);
    SaveWindowOnClose(session);
    StopGpsReader(session.gps);
    session.radio.Stop();
    platform::ReleaseBackBuffer();
    platform::DestroyMainWindow();
}

// Any input or command may change the current satellite and the view: the frequencies and the panes follow
// before the repaint.
template <typename Handler>
auto FollowingChanges(Session& session, Handler handler) {
    return [&session, handler](auto... event) {
        handler(event...);
        FollowCurrentSatelliteFrequencies(session);
        FollowTrackedView(session.panes, session.tracking.view);
    };
}

// The window's events, each handed to the view shown at the time.
platform::WindowEvents MainWindowEvents(Session& session, ViewSet& views) {
    const auto shown = [&session, &views] { return views.Of(session.tracking.view); };
    platform::WindowEvents events;
    events.timer = [&session, &views](int timerId) {
        if (timerId == kTrackingTimerId) {
            OnTimerTick(session, views, MainWindowActions());
            FollowTrackedView(session.panes, session.tracking.view);
        }
    };
    events.paint = [&session, &views](platform::Pane pane) { PaintPane(session, views, pane); };
    events.command =
        FollowingChanges(session, [&session, &views](int command) { ExecuteCommand(session, views, command); });
    events.keyDown =
        FollowingChanges(session, [&session, shown](platform::Key key) { OnKeyDown(session, shown(), key); });
    events.keyUp = FollowingChanges(session, [&session, shown](platform::Key key) { OnKeyUp(session, shown(), key); });
    events.stylusDown = FollowingChanges(session, [&session, &views](platform::Pane pane, platform::Point point) {
        OnStylusDown(session, views, pane, point);
    });
    events.stylusMove = FollowingChanges(
        session, [&session, shown](platform::Pane, platform::Point point) { OnStylusMove(session, shown(), point); });
    events.stylusUp = FollowingChanges(
        session, [&session, shown](platform::Pane, platform::Point point) { OnStylusUp(session, shown(), point); });
    events.deactivate = FollowingChanges(session, [&session] { OnDeactivate(session); });
    events.closeRequest = [&session] { OnCloseRequest(session); };
    events.destroy = [] { platform::PostQuit(0); };
    return events;
}

// The window's create message.
bool CreateWindowContents(Session& session, ViewSet& views) {
    session.tracking.iridiumMode = false;
    session.settings.iridiumFlares = false;
    session.tracking.timeMode = TimeMode::RealTime;
    // A repaint before the first tick (a dialog closed, the window left) shows now, not Julian date 0, where
    // every satellite looks decayed.
    AdvanceClock(session.tracking);

    InstallEmptyEntry(session.catalogue);
    session.tracking.view = ViewKind::StartUpView;
    session.catalogue.count = 1;
    ++session.tracking.pickResets;
    session.catalogue.selected[0] = 1;

    SetDefaultSettings(session);
    EnsureSettingsKey();
    LoadSettings(session);
    LoadPaneViews(session.panes);
    ReportSetAsideStore();
    ReopenLastFile(session);
    ConvertOldSelectionFile(session);
    // The stored frequencies may be another satellite's, or typed in: the report shows the current one's.
    FollowCurrentSatelliteFrequencies(session);

    session.tracking.localOffset = LocalTimeOffset();
    StartStoredGpsTracking(session.settings, session.gps);
    ApplyRadioSettings(session);

    platform::CreateBackBuffer(kBackBufferSize);
    platform::MainWindowDescription layout = MainWindowLayout();
    layout.placement = LoadWindowPlacement();
    if (!platform::CreateMainWindow(MainWindowEvents(session, views), layout)) {
        platform::ShowMessageBox(kMenuBarFailedText, kErrorCaption, platform::MessageIcon::none);
        return false;
    }
    return true;
}

}  // namespace

int RunLumok(int& argc, char** argv) {
    if (!platform::StartApplication(argc, argv)) {
        return 0;
    }
    int code = 0;
    // On the heap: the catalogue and the earth-centred view's scene are some hundreds of kilobytes each.
    const auto session = std::make_unique<Session>();
    const auto views = std::make_unique<ViewSet>();
    if (platform::ClaimSingleInstance(platform::SingleInstanceName()) && CreateMainWindow(*session, *views)) {
        code = platform::RunMessageLoop();
    }
    // Only the system's close stops the reader; a thread left running would end the program abnormally.
    StopGpsReader(session->gps);
    session->radio.Stop();
    platform::EndApplication();
    return code;
}

bool CreateMainWindow(Session& session, ViewSet& views) {
    session.catalogueLoaded = [&session] { ResetViewStateAfterLoad(session.tracking); };
    if (!CreateWindowContents(session, views)) {
        return false;
    }
    platform::ShowMainWindow();
    platform::StartTimer(kTrackingTimerId, kTrackingTimerMs);
    LoadViewResources(views.Resources());
    return true;
}

void EnterFullScreen() {
    if (!platform::SetScreenMode(platform::ScreenMode::fullScreen)) {
        platform::ShowMessageBox(kFullScreenFailedText, kErrorCaption, platform::MessageIcon::none);
    }
}

void LeaveFullScreen() {
    if (!platform::SetScreenMode(platform::ScreenMode::standard)) {
        platform::ShowMessageBox(kStandardScreenFailedText, kErrorCaption, platform::MessageIcon::none);
    }
    platform::UpdateMainWindowNow();
}

void ShowHelp() {
    const std::optional<std::string> path = platform::FindDataFile(kHelpFile);
    if (!path) {
        platform::ShowMessageBox(platform::kIncorrectProgramPathText, "", platform::MessageIcon::error);
        return;
    }
    // Without a browser the user can still open the page by hand; tracking goes on either way.
    if (!platform::OpenDocument(*path)) {
        platform::ShowMessageBox(fmt::format(kHelpNotShownFormat, *path), kHelpCaption, platform::MessageIcon::none);
    }
}

void CloseSavingLastFile(Session& session) {
    KeepSelection(session);
    if (session.settings.lastOpen[0] != u'\0') {
        SaveLastFileSettings(session);
    }
    SaveWindowOnClose(session);
    platform::DestroyMainWindow();
}

void InvalidateWindow(bool) { platform::InvalidateMainWindow(); }

WindowActions MainWindowActions() {
    return {.invalidate = InvalidateWindow,
            .leaveFullScreen = LeaveFullScreen,
            .showsTwoPanes = platform::MainWindowShowsTwoPanes};
}

}  // namespace lumok
